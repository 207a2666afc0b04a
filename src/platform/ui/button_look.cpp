/*
 * Colours a widget's graphics from the state of its Selectable. Enabling applies the colours at
 * once; after that LateUpdate polls the state and applies them only when it differs from the one
 * last shown.
 */
#include "platform/ui/button_look.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace prism {

ButtonLook::State ButtonLook::state() const {
    const auto* widget = gameObject().GetComponent<Selectable>();
    if (!widget) return State::Normal;
    // Tested before the press, so a widget disabled while held shows as disabled.
    if (!widget->interactable) return State::Disabled;
    return widget->isPressed() ? State::Pressed : State::Normal;
}

const UiStateColors& ButtonLook::ColorsOf(State s) const {
    switch (s) {
        case State::Pressed: return looks.pressed;
        case State::Disabled: return looks.disabled;
        case State::Normal: break;
    }
    return looks.normal;
}

void ButtonLook::Apply() {
    shown_ = state();
    applied_ = true;
    const UiStateColors& colors = ColorsOf(shown_);
    if (Image* f = fill.Get()) f->color = colors.fill;
    if (Image* o = outline.Get()) o->color = colors.outline;
    if (Text* t = label.Get()) t->color = {colors.text.r, colors.text.g, colors.text.b, t->color.a};
    // Unlike the label, the icon takes the alpha of the text colour too.
    if (Image* i = icon.Get()) i->color = colors.text;
}

void ButtonLook::OnEnable() { Apply(); }

void ButtonLook::LateUpdate() {
    if (!applied_ || state() != shown_) Apply();
}

}  // namespace prism
