#pragma once
// Recognises taps: a pointer that goes down and is lifted within
// `settings.maxDuration` seconds (unscaled time) without ever getting more
// than `settings.maxMovement` pixels from where it went down. The tap is
// raised in the frame the pointer is lifted, at the position where it went
// down. A stroke can be a tap or a swipe, never both, as long as maxMovement
// stays below the swipe recogniser's minDistance.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/input/pointer_tracker.hpp"

namespace prism {

struct TapGesture {
    Vec2 position;   // pixels from the bottom-left corner
    float duration;  // seconds
    int fingerId;
};

class TapRecognizer : public Component {
public:
    struct Settings {
        // Farthest the pointer may stray from where it went down, in pixels (inclusive).
        float maxMovement = 20;
        // Longest time from touch-down to lift, in seconds (inclusive);
        // a longer press is a hold, not a tap.
        float maxDuration = 0.3f;
    };
    Settings settings;

    Event<const TapGesture&> onTap;

    void Update() override;
    void OnDisable() override { tracker_.Clear(); }

private:
    PointerTracker tracker_;
};

}  // namespace prism
