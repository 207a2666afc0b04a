// What checking a score costs the leaderboard server: playing a ten-minute
// run's replay headless (as its --verify-replay children do), and the
// replay's size. One server verifies about (its verify workers) / (the time
// of one play) ten-minute runs a second, less the cost of starting a child.
//   build-rel/bench/replay_bench
#include <benchmark/benchmark.h>

#include "app/replay_codec.hpp"
#include "autoplay/autoplay_run.hpp"
#include "player/run_recorder.hpp"
#include "scenes/headless_replay.hpp"
#include "scenes/main_game_scene.hpp"

namespace {
using namespace prism;

constexpr double RUN_SECONDS = 600;

// A ten-minute run played by the autoplay, as recorded.
const Replay& TenMinuteRun() {
    static const Replay replay = [] {
        AutoplayRun run(MAIN_GAME_SCENE_NAME, 1);
        run.RunSeconds(RUN_SECONDS);
        return RunRecorder::Instance()->replay();
    }();
    return replay;
}

void VerifyTenMinuteRun(benchmark::State& state) {
    const Replay& replay = TenMinuteRun();
    for (auto _ : state) benchmark::DoNotOptimize(HeadlessReplay::Play(replay).score);
    state.counters["steps"] = double(replay.Steps());
    state.counters["bytes"] = double(ReplayCodec::Encode(replay).size());
    state.counters["runsPerSecondPerWorker"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(VerifyTenMinuteRun)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
