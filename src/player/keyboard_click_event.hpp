#pragma once
// Lets a key press the user-interface button on the same object, as a tap on
// it would (the pause button listens for Escape).
#include "platform/core/component.hpp"
#include "platform/input/key_code.hpp"

namespace prism {

class KeyboardClickEvent : public Component {
public:
    bool isListening = false;
    KeyCode listeningKeycode = KeyCode::Escape;

    void Update() override;
};

}  // namespace prism
