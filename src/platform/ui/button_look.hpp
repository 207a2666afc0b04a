#pragma once
// Shows a widget's state in the style's colours: the fill and outline images
// and the label of the Selectable on this object take the colours of its
// state (pressed while a pointer holds it, disabled while it is not
// interactable, normal otherwise). A label keeps its own alpha, so a label
// that blinks keeps blinking. The colours are set when the state changes and
// when the look wakes; the canvas then draws the widget as it is, without
// darkening it.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_style.hpp"

namespace prism {

class Image;
class Text;

class ButtonLook : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    UiButtonStyle looks;
    Ref<Image> fill;
    Ref<Image> outline;
    Ref<Text> label;
    // Drawn in the label's colour.
    Ref<Image> icon;

    // The state of the Selectable on this object (Normal without one).
    State state() const;
    const UiStateColors& ColorsOf(State s) const;
    // Sets the graphics to the colours of the current state.
    void Apply();

    void OnEnable() override;
    void LateUpdate() override;

private:
    State shown_ = State::Normal;
    bool applied_ = false;
};

}  // namespace prism
