/*
 * Passes a setting to the derived class on waking and again at each change until destroyed.
 */
#include "world/color_shapes_listener.hpp"

#include "app/player_setting.hpp"

namespace prism {

void ColorShapesListener::Awake() {
    on_ = PlayerSetting::ColorShapes();
    PlayerSetting::onColorShapesChanged.Add(this, &ColorShapesListener::OnSettingChanged);
    ShowColorShapes(on_);
}

void ColorShapesListener::OnDestroy() {
    PlayerSetting::onColorShapesChanged.Remove(this, &ColorShapesListener::OnSettingChanged);
}

void ColorShapesListener::OnSettingChanged(bool on) {
    // Stored first, so colorShapesOn() is already current inside ShowColorShapes.
    on_ = on;
    ShowColorShapes(on);
}

}  // namespace prism
