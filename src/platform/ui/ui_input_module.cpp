/*
 * Translates each pointer's phase and two key presses into calls on the current UIEventSystem, and
 * does nothing when there is no InputSystem.
 */
#include "platform/ui/ui_input_module.hpp"

#include "platform/input/input_system.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {
namespace {
// A cancelled touch still has to go through PointerUp, which frees its slot and clears the pressed
// state; this far-off position keeps it from ending on the pressed control.
constexpr Vec2 OFF_SCREEN{-1e6f, -1e6f};
}

void UiInputModule::PollInput() {
    InputSystem* input = InputSystem::Find();
    if (!input) return;
    UIEventSystem& ui = UIEventSystem::Current();
    for (int i = 0; i < input->pointerCount(); ++i) {
        const Touch& t = input->GetPointer(i);
        switch (t.phase) {
            case TouchPhase::Began: ui.PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: ui.PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended: ui.PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: ui.PointerUp(t.fingerId, OFF_SCREEN); break;
            case TouchPhase::Stationary: break;
        }
    }
    // Keys follow the pointers, so a press that ends an edit in this frame also keeps the key from
    // that field.
    if (input->GetKeyDown(KeyCode::Backspace)) ui.Backspace();
    if (input->GetKeyDown(KeyCode::Return)) ui.Enter();
}

}  // namespace prism
