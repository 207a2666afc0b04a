/*
 * Gives UI tests a live scene: MakeCanvas makes a root object, and MakeButton builds on MakeImage,
 * which builds on MakeRect. The default reference resolution equals the screen size, so tests can
 * use canvas units directly as pointer pixels.
 */
#pragma once
// A running engine on the default 1280x720 screen and helpers that build UI
// objects.
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {

class UITest : public ::testing::Test {
protected:
    Canvas& MakeCanvas(const char* name, int sortingOrder = 0, Vec2 reference = {1280, 720}, float match = 0) {
        GameObject& o = GameObject::Create(name);
        auto& scaler = o.AddComponent<CanvasScaler>();
        scaler.referenceResolution = reference;
        scaler.matchWidthOrHeight = match;
        auto& canvas = o.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle anchored at the parent's bottom-left corner: `pos` is its
    // lower-left corner in canvas units.
    RectTransform& MakeRect(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        auto& rt = *CreateUIObject(name, &parent).GetComponent<RectTransform>();
        // With both anchors on one point the size delta is the full size, and the zero pivot puts
        // the position at the lower-left corner: {100, 100} with {200, 80} spans x 100 to 300, y
        // 100 to 180.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }

    Image& MakeImage(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        return MakeRect(name, parent, pos, size).gameObject().AddComponent<Image>();
    }

    Button& MakeButton(const char* name, GameObject& parent, Vec2 pos, Vec2 size, int* clicks = nullptr) {
        Image& image = MakeImage(name, parent, pos, size);
        auto& button = image.gameObject().AddComponent<Button>();
        // The pointer is both the listener's key and its counter, so the int must outlive the last
        // click.
        if (clicks) button.onClick.Add(clicks, [clicks] { ++*clicks; });
        return button;
    }

    UIEventSystem& events() { return UIEventSystem::Current(); }

    // As a base-class member it is destroyed after a derived fixture's own members, so listeners
    // must not touch those during shutdown.
    Engine engine;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3) << "x";
    EXPECT_NEAR(r.y, y, 1e-3) << "y";
    EXPECT_NEAR(r.width, w, 1e-3) << "width";
    EXPECT_NEAR(r.height, h, 1e-3) << "height";
}

}  // namespace prism
