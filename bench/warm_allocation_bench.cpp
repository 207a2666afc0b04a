// Heap allocations per fixed step of an autoplay run (every operator new of
// this program is counted): from the first seconds to the end of the first
// minute, while pools may still grow, and over the nine minutes after it.
#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "autoplay/autoplay_run.hpp"
#include "platform/core/time.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {

constexpr uint64_t SEED = 1;
// The scene's first frames load and build it; counting starts after them.
constexpr double LOADED = 5;

double AllocationsPerStep(AutoplayRun& run, double untilSeconds) {
    const int64_t firstStep = Time::fixedStepCount();
    test::AllocationCounter::Start();
    run.RunSeconds(untilSeconds - Time::unscaledTime());
    const long allocations = test::AllocationCounter::Stop();
    return double(allocations) / double(Time::fixedStepCount() - firstStep);
}

void WarmAllocations(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        AutoplayRun run(scene, SEED);
        run.RunSeconds(LOADED);
        state.counters["allocs_per_step_first_minute"] = AllocationsPerStep(run, 60);
        state.counters["allocs_per_step_minutes_1_to_10"] = AllocationsPerStep(run, 600);
    }
}

BENCHMARK_CAPTURE(WarmAllocations, MainGame, MAIN_GAME_SCENE_NAME)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WarmAllocations, EndlessSunset, ENDLESS_SUNSET_SCENE_NAME)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace prism
