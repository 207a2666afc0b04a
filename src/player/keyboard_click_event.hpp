#pragma once
// Lets a key press the user-interface button on the same object, as a tap on
// it would (the pause button listens for Escape). With `pressLikeATap` the
// key also stands back wherever a tap could not press the button: behind a
// panel drawn over it, or off screen; that is what a screen with open
// panels over it wants.
//
// A button shown in the frame its key was released (the pause screen's
// "Resume", shown by the Escape that pressed "Pause") does not take that
// same release: one press of a key presses one button.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/input/key_code.hpp"

namespace prism {

class KeyboardClickEvent : public Component {
public:
    bool isListening = false;
    KeyCode listeningKeycode = KeyCode::Escape;
    bool pressLikeATap = false;

    void OnEnable() override;
    void Update() override;

private:
    int64_t enabledFrame = -1;
};

}  // namespace prism
