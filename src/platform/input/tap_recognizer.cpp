/*
 * Raises a tap for each stroke the tracker returns whose farthest stray and duration are within
 * the settings.
 */
#include "platform/input/tap_recognizer.hpp"

namespace prism {

void TapRecognizer::Update() {
    for (const PointerTracker::Stroke& s : tracker_.Update()) {
        if (s.maxDistance > settings.maxMovement || s.duration > settings.maxDuration) continue;
        onTap.Raise({s.startPosition, s.duration, s.fingerId});
    }
}

}  // namespace prism
