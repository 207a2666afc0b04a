// Once a run is warm, playing on allocates nothing: 1000 physics steps of the
// whole game scene, frames and the autoplay included, with every operator new
// of this binary counted. A pool still makes an instance now and then, when
// all of a template's are in use at once; a window in which one was made is
// not a warm one and is skipped.
#include <gtest/gtest.h>

#include "allocation_counter.hpp"
#include "autoplay/autoplay_run.hpp"
#include "platform/core/time.hpp"
#include "player/player_controller.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {

constexpr int STEPS = 1000;
constexpr int WINDOWS = 8;
constexpr double WARM_UP = 120;

class AutoplayAllocationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayAllocationTest, AWarmRunTakesAThousandStepsWithoutAllocating) {
    AutoplayRun run(GetParam(), 5);
    run.RunSeconds(WARM_UP);
    int warmWindows = 0;
    for (int window = 0; window < WINDOWS; ++window) {
        ASSERT_NE(run.Player()->State(), PlayerController::PlayerState::Dead);
        const std::size_t objects = run.GetEngine().ObjectCount();
        const int64_t presses = run.Autoplay().presses();
        const int64_t first = Time::fixedStepCount();
        test::AllocationCounter::Start();
        while (Time::fixedStepCount() - first < STEPS) run.Frame();
        const long allocations = test::AllocationCounter::Stop();
        if (run.GetEngine().ObjectCount() != objects) continue;
        EXPECT_EQ(allocations, 0) << "window " << window;
        // The steps were played, not idled through.
        EXPECT_GT(run.Autoplay().presses(), presses);
        ++warmWindows;
    }
    EXPECT_GE(warmWindows, 2);
}

INSTANTIATE_TEST_SUITE_P(EndlessScenes, AutoplayAllocationTest,
                         ::testing::Values(MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME));

}  // namespace
}  // namespace prism
