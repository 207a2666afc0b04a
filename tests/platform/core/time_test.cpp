/*
 * Checks how frame time turns into fixed steps and into the scaled and unscaled clocks. A
 * component counts its hook calls and keeps the delta time it last saw in each. Every case runs on
 * a fresh engine, so its counts start from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "recorder.hpp"

namespace prism {
namespace {

struct StepCounter : Component {
    int fixed = 0, updates = 0;
    // Starting at -1 tells a hook that never ran from a paused frame, whose delta is 0.
    float lastDelta = -1, lastFixedDelta = -1;
    void FixedUpdate() override { ++fixed; lastFixedDelta = Time::deltaTime(); }
    void Update() override { ++updates; lastDelta = Time::deltaTime(); }
};

TEST(Time, FixedStepsFollowScaledTime) {
    struct Case {
        float frameDt;
        int frames;
        float scale;
        int expectedSteps;
    };
    // Expected steps are scaled time over the 0.02 s step: 60 frames of 1/60 s at half speed make
    // 0.5 s, so 25.
    const Case cases[] = {
        {1.0f / 60, 60, 1, 50},   // 1 s at 60 fps
        {0.02f, 100, 1, 100},     // exactly one step a frame
        {1.0f / 60, 60, 0.5f, 25},
        {1.0f / 60, 60, 0, 0},    // paused: no steps at all
        {2.0f, 1, 1, 16},         // a stalled frame is capped
    };
    for (const auto& c : cases) {
        Engine engine;
        auto& s = GameObject::Create("S").AddComponent<StepCounter>();
        Time::SetTimeScale(c.scale);
        engine.RunFrames(c.frames, c.frameDt);
        EXPECT_NEAR(s.fixed, c.expectedSteps, 1) << "dt " << c.frameDt << " scale " << c.scale;
        EXPECT_EQ(s.updates, c.frames);
        EXPECT_FLOAT_EQ(s.lastDelta, std::min(c.frameDt, Time::MAXIMUM_DELTA_TIME) * c.scale);
        if (s.fixed > 0) {
            EXPECT_FLOAT_EQ(s.lastFixedDelta, 0.02f);
        }
    }
}

TEST(Time, ScaledAndUnscaledClocks) {
    Engine engine;
    Time::SetTimeScale(0);
    engine.RunFrames(10, 0.1f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
}

}  // namespace
}  // namespace prism
