/*
 * Filters the strokes the tracker returns by length and duration, and raises a swipe for those
 * that pass.
 */
#include "platform/input/swipe_recognizer.hpp"

namespace prism {

void SwipeRecognizer::Update() {
    for (const PointerTracker::Stroke& s : tracker_.Update()) {
        const Vec2 movement = s.endPosition - s.startPosition;
        // Measured from start to end, so a stroke that curls back to its start counts as short.
        const float distance = movement.Length();
        if (distance < settings.minDistance || s.duration > settings.maxDuration) continue;
        onSwipe.Raise({ClassifySwipe(movement), s.startPosition, s.endPosition, distance, s.duration, s.fingerId});
    }
}

}  // namespace prism
