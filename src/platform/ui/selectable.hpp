#pragma once
// Base of the widgets that take pointer input (Button, Slider, InputField,
// ScrollRect). The UIEventSystem finds the handler of a pointer event by going
// up from the graphic it hit to the first enabled selectable; a handler that
// is not interactable swallows the event without acting on it.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class RectTransform;

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer went down on this widget and has not been released or dragged away.
    bool isPressed() const { return pressed_; }
    RectTransform* rectTransform() const;

    // Called by the UIEventSystem, positions in screen pixels.
    virtual void OnPointerDown(Vec2 position) {}
    virtual void OnPointerClick() {}
    // Widgets that follow a dragging pointer (sliders, scroll views) say so.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnDrag(Vec2 position, Vec2 delta) {}

    void OnDisable() override { pressed_ = false; }

private:
    friend class UIEventSystem;
    bool pressed_ = false;
};

}  // namespace prism
