/*
 * Forwards each query to the time record of the current engine and keeps no state of its own.
 */
#include "platform/core/time.hpp"

#include "platform/core/engine.hpp"

namespace prism {

float Time::deltaTime() {
    auto& t = Engine::Current().time;
    // The scale does not stretch a fixed step: at 0.5 this still gives 0.02, and at 0 it gives 0.
    return t.inFixedStep ? (t.timeScale > 0 ? FIXED_DELTA_TIME : 0.0f) : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time.unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().time.timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { Engine::Current().time.timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return Engine::Current().time.time; }
double Time::unscaledTime() { return Engine::Current().time.unscaledTime; }
int64_t Time::frameCount() { return Engine::Current().time.frameCount; }
int64_t Time::fixedStepCount() { return Engine::Current().time.fixedStepCount; }
bool Time::inFixedTimeStep() { return Engine::Current().time.inFixedStep; }

}  // namespace prism
