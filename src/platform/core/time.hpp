#pragma once
// Frame and physics-step time of the running engine.
#include <cstdint>

namespace prism {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // A frame longer than this counts as this long, so a stalled frame cannot
    // spiral into ever more fixed steps.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // Scaled frame time; inside a fixed step, the fixed step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return FIXED_DELTA_TIME; }
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled and unscaled seconds since the engine started.
    static double time();
    static double unscaledTime();
    static int64_t frameCount();
    static int64_t fixedStepCount();
    static bool inFixedTimeStep();
};

}  // namespace prism
