#pragma once
// Follows every pointer (touch or left mouse button) from the frame it goes
// down to the frame it is lifted, for the gesture recognisers. Pointers that
// were already down when tracking began, and canceled ones, give no stroke.
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

class PointerTracker {
public:
    struct Stroke {
        int fingerId = 0;
        Vec2 startPosition;
        Vec2 endPosition;
        // Unscaled seconds from the frame it went down to the frame it was lifted.
        float duration = 0;
        // The farthest it got from its start, in pixels.
        float maxDistance = 0;
    };

    PointerTracker();

    // Reads this frame's pointers; returns the strokes that were lifted in it.
    // The list is reused by the next call.
    const std::vector<Stroke>& Update();
    // Forgets every pointer being followed (a recogniser that stops listening).
    void Clear() { live_.clear(); }

private:
    struct Live {
        int fingerId;
        Vec2 startPosition;
        double startTime;
        float maxDistance;
        bool seen;
    };
    Live* Find(int fingerId);

    std::vector<Live> live_;
    std::vector<Stroke> ended_;
};

}  // namespace prism
