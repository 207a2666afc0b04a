#pragma once
// Hands the devices' input to the UI: once per frame, after the input system
// has polled, every pointer (touch or left mouse button) that went down,
// moved or was lifted becomes the matching UIEventSystem event, and
// Backspace and Return go to the focused input field. A pointer the system
// took away is released off screen, so it clicks nothing.
//
// Add it to the engine after the InputSystem, so it reads this frame's state:
//   engine.AddSystem<InputSystem>(...); engine.AddSystem<UiInputModule>();
#include "platform/core/engine.hpp"

namespace prism {

class UiInputModule final : public EngineSystem {
public:
    void PollInput() override;
};

}  // namespace prism
