/*
 * Sets the canvas scaler's match value to 0 or 1 by comparing two aspect ratios, and repeats this
 * when the screen size differs from the one last handled.
 */
#include "ui_helpers/auto_scale_with_screen.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas_scaler.hpp"

namespace prism {

void AutoScaleWithScreen::Start() { Apply(); }

void AutoScaleWithScreen::Update() {
    if (Screen::width() != appliedWidth || Screen::height() != appliedHeight) Apply();
}

void AutoScaleWithScreen::Apply() {
    // Recorded before the checks, so a failing setup logs once per screen size and not every
    // frame.
    appliedWidth = Screen::width();
    appliedHeight = Screen::height();
    CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler) {
        Log::Error(Describe() + ": no CanvasScaler to set");
        return;
    }
    // Written as a negation so that NaN is rejected too.
    if (!(standard_width > 0 && standard_height > 0)) {
        Log::Error(Describe() + ": the reference size " + std::to_string(standard_width) + "x" +
                   std::to_string(standard_height) + " is not positive; the scaling is left as it is");
        return;
    }
    const double screenRatio = double(Screen::width()) / double(Screen::height());
    const double standardRatio = double(standard_width) / double(standard_height);
    // With a 1920x1080 reference (1.78), a 1440x1080 screen (1.33) gives 0 and a 2560x1080 one
    // (2.37) gives 1.
    scaler->matchWidthOrHeight = screenRatio < standardRatio ? 0.0f : 1.0f;
}

}  // namespace prism
