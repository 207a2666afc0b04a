/*
 * Matches each frame's pointers to the strokes in progress by finger id. Began opens an entry,
 * later phases update it, and Ended turns it into a finished stroke. Update must run every frame,
 * because an entry whose pointer is absent from one call is dropped without a stroke.
 */
#include "platform/input/pointer_tracker.hpp"

#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace prism {
namespace {
constexpr std::size_t POINTER_CAPACITY = 11;  // ten fingers and the mouse
}

PointerTracker::PointerTracker() {
    live_.reserve(POINTER_CAPACITY);
    ended_.reserve(POINTER_CAPACITY);
}

PointerTracker::Live* PointerTracker::Find(int fingerId) {
    for (Live& l : live_)
        if (l.fingerId == fingerId) return &l;
    return nullptr;
}

const std::vector<PointerTracker::Stroke>& PointerTracker::Update() {
    ended_.clear();
    const double now = Time::unscaledTime();
    for (Live& l : live_) l.seen = false;
    const int count = Input::pointerCount();
    for (int i = 0; i < count; ++i) {
        const Touch& t = Input::GetPointer(i);
        Live* l = Find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A second Began for an id still being followed restarts its stroke, so an id has at
            // most one entry.
            if (l)
                *l = Live{t.fingerId, t.position, now, 0, true};
            else
                live_.push_back({t.fingerId, t.position, now, 0, true});
            continue;
        }
        if (!l) continue;
        l->seen = true;
        // Keeps the peak: a drag from (0,0) to (30,40) and back still reports 50.
        l->maxDistance = std::max(l->maxDistance, (t.position - l->startPosition).Length());
        if (t.phase == TouchPhase::Ended)
            ended_.push_back({t.fingerId, l->startPosition, t.position, float(now - l->startTime), l->maxDistance});
        // Unmarking a finished pointer lets the erase below remove it.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) l->seen = false;
    }
    // Ended, canceled, and pointers that vanished unseen are all done with.
    std::erase_if(live_, [](const Live& l) { return !l.seen; });
    return ended_;
}

}  // namespace prism
