/*
 * Raises onClick through the engine's Guard; only the pointer path checks IsInteractable first.
 */
#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"

namespace prism {

void Button::Press() {
    Engine::Current().Guard(this, "onClick", [this] { onClick.Raise(); });
}

void Button::OnPointerClick() {
    if (IsInteractable()) Press();
}

}  // namespace prism
