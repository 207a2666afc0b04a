#pragma once
// Game code's view of the current engine's input, as of this frame's poll.
// An engine without an InputSystem has no input devices: no key is held,
// there are no touches, and the mouse rests at the origin.
#include "platform/input/key_code.hpp"
#include "platform/input/touch.hpp"

namespace prism {

class Input {
public:
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame

    static int touchCount();
    // Touches in the order they went down; throws std::out_of_range outside 0..touchCount()-1.
    static const Touch& GetTouch(int index);

    // Buttons 0 left, 1 right, 2 middle; others throw std::out_of_range.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner.
    static Vec2 mousePosition();

    // Touches and the left mouse button alike, for gestures and UI hit-testing.
    static int pointerCount();
    static const Touch& GetPointer(int index);
};

}  // namespace prism
