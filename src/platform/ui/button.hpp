#pragma once
// A button: raises `onClick` when tapped (pointer down and up on it) while
// interactable. The game subscribes with onClick.Add(this, &Owner::Method).
#include "platform/core/event.hpp"
#include "platform/ui/selectable.hpp"

namespace prism {

class Button : public Selectable {
public:
    Event<> onClick;

    // Raises onClick; an exception from a handler is logged, not thrown.
    void Press();
    void OnPointerClick() override;
};

}  // namespace prism
