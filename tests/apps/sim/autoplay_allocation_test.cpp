// From its first seconds on, a run allocates nothing: every physics step of
// the whole game scene, frames and the autoplay included, with every operator
// new of this binary counted, over four minutes of play. The pools keep
// making instances in that time (whenever all of a template's are in use at
// once); those draw on the memory the scene load set aside.
#include <gtest/gtest.h>

#include "allocation_counter.hpp"
#include "autoplay/autoplay_run.hpp"
#include "platform/core/time.hpp"
#include "player/player_controller.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {

// The scene is built at the end of the first frame; its first steps wake it.
constexpr int64_t WARM_UP_STEPS = 120;
constexpr int64_t WINDOW_STEPS = 1000;
constexpr int WINDOWS = 12;

class AutoplayAllocationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayAllocationTest, NoStepAllocatesAfterTheFirstOnes) {
    AutoplayRun run(GetParam(), 5);
    while (Time::fixedStepCount() < WARM_UP_STEPS) run.Frame();
    const std::size_t objectsAtStart = run.GetEngine().ObjectCount();
    for (int window = 0; window < WINDOWS; ++window) {
        ASSERT_NE(run.Player()->State(), PlayerController::PlayerState::Dead) << "window " << window;
        const int64_t presses = run.Autoplay().presses();
        const int64_t first = Time::fixedStepCount();
        test::AllocationCounter::Start();
        while (Time::fixedStepCount() - first < WINDOW_STEPS) run.Frame();
        EXPECT_EQ(test::AllocationCounter::Stop(), 0) << "window " << window;
        // The steps were played, not idled through.
        EXPECT_GT(run.Autoplay().presses(), presses) << "window " << window;
    }
    EXPECT_GT(run.GetEngine().ObjectCount(), objectsAtStart) << "the pools grew while counted";
}

INSTANTIATE_TEST_SUITE_P(EndlessScenes, AutoplayAllocationTest,
                         ::testing::Values(MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME));

}  // namespace
}  // namespace prism
