/*
 * Adds up frame time and logs the object's position once the interval has passed and the z range
 * and key conditions hold.
 */
#include "player/trace_recorder.hpp"

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/input.hpp"

namespace prism {

void TraceRecorder::Awake() { SetEnabled(false); }

void TraceRecorder::Start() { timer = 0; }

void TraceRecorder::Update() {
    // The timer is cleared only by a write, so once it is full a key press is logged on that very
    // frame.
    if (timer < recordInterval) {
        timer += Time::deltaTime();
        return;
    }
    const Vec3 p = transform().position();
    if (!InRange(p.z)) return;
    if (!autoStartRecord && !KeyHeld()) return;
    timer = 0;
    char line[96];
    std::snprintf(line, sizeof line, "%s(%.2f, %.2f, %.2f)", LOG_PREFIX, p.x, p.y, p.z);
    Log::Info(line);
}

bool TraceRecorder::InRange(float z) const {
    // Any other number of entries means no limit.
    if (recordRangeZ.size() != 2) return true;
    return z >= recordRangeZ[0] && z <= recordRangeZ[1];
}

bool TraceRecorder::KeyHeld() const {
    for (KeyCode key : recordKeys)
        if (Input::GetKey(key)) return true;
    return false;
}

}  // namespace prism
