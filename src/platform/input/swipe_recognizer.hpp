#pragma once
// Recognises swipes: a pointer that goes down, moves at least
// `settings.minDistance` pixels and is lifted within `settings.maxDuration`
// seconds (unscaled time, so swipes work while the game is paused). The swipe
// is raised in the frame the pointer is lifted, with the direction of the
// whole movement from touch-down to lift. Each finger swipes on its own.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/input/pointer_tracker.hpp"
#include "platform/input/swipe_direction.hpp"

namespace prism {

struct SwipeGesture {
    SwipeDirection direction;
    Vec2 startPosition;  // pixels from the bottom-left corner
    Vec2 endPosition;
    float distance;      // pixels from start to end
    float duration;      // seconds
    int fingerId;
};

class SwipeRecognizer : public Component {
public:
    struct Settings {
        // Shortest straight-line movement from touch-down to lift, in pixels
        // (inclusive). 50 px is about 7 % of a 720-pixel-high screen.
        float minDistance = 50;
        // Longest time from touch-down to lift, in seconds (inclusive);
        // slower drags are not swipes.
        float maxDuration = 0.5f;
    };
    Settings settings;

    Event<const SwipeGesture&> onSwipe;

    void Update() override;
    void OnDisable() override { tracker_.Clear(); }

private:
    PointerTracker tracker_;
};

}  // namespace prism
