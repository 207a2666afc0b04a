#pragma once
// One finger (or the mouse acting as one) as seen in the current frame.
#include "platform/core/math.hpp"

namespace prism {

enum class TouchPhase {
    Began,       // went down since the previous frame
    Moved,       // moved since the previous frame
    Stationary,  // down, and did not move since the previous frame
    Ended,       // lifted since the previous frame
    Canceled,    // taken away by the system (not a lift: no gesture should come of it)
};

struct Touch {
    // Stable while the finger is down; the mouse pointer uses MOUSE_POINTER_ID.
    int fingerId = 0;
    // Pixels from the bottom-left corner of the screen.
    Vec2 position;
    // Movement since the previous frame, in pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    static constexpr int MOUSE_POINTER_ID = -1;
};

}  // namespace prism
