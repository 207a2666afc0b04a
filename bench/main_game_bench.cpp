// The endless scenes played headless by the autoplay:
//   SteadyFrame   the engine's CPU time per frame once a run is a minute in
//                 (the autoplay's own look-ahead is timed apart, as a counter);
//   HourRun       one hour of game time: game seconds simulated per wall
//                 second after 10 and 60 minutes, with the autoplay and
//                 without its share (the engine's frames alone), and the
//                 objects alive after 1, 10 and 60 minutes, which must level
//                 off for an endless run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "autoplay/autoplay_run.hpp"
#include "platform/core/time.hpp"
#include "player/player_controller.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t SEED = 1;
constexpr double WARM_UP = 60;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool Alive(AutoplayRun& run) {
    const PlayerController* player = run.Player();
    return player && player->State() != PlayerController::PlayerState::Dead;
}

void SteadyFrame(benchmark::State& state, const char* scene) {
    AutoplayRun run(scene, SEED);
    run.RunSeconds(WARM_UP);
    Clock::duration autoplay{};
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = Clock::now();
        run.Autoplay().BeforeFrame(run.frameDt());
        autoplay += Clock::now() - start;
        state.ResumeTiming();
        run.GetEngine().Frame(run.frameDt());
        ++frames;
    }
    state.counters["autoplay_us_per_frame"] = Seconds(autoplay) / double(frames) * 1e6;
    state.counters["alive"] = Alive(run);
}

void HourRun(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        AutoplayRun run(scene, SEED);
        Clock::duration autoplay{}, engine{};
        for (double minutes : {1.0, 10.0, 60.0}) {
            const double end = minutes * 60 - 1e-9;
            while (Time::unscaledTime() < end) {
                const auto start = Clock::now();
                run.Autoplay().BeforeFrame(run.frameDt());
                const auto played = Clock::now();
                run.GetEngine().Frame(run.frameDt());
                autoplay += played - start;
                engine += Clock::now() - played;
            }
            const std::string at = std::to_string(int(minutes)) + "min";
            state.counters["objects_" + at] = double(run.GetEngine().ObjectCount());
            if (minutes == 1) continue;
            state.counters["game_s_per_wall_s_" + at] = Time::unscaledTime() / Seconds(autoplay + engine);
            state.counters["game_s_per_wall_s_no_autoplay_" + at] = Time::unscaledTime() / Seconds(engine);
        }
        state.counters["alive"] = Alive(run);
        state.counters["presses"] = double(run.Autoplay().presses());
    }
}

BENCHMARK_CAPTURE(SteadyFrame, MainGame, MAIN_GAME_SCENE_NAME)->Unit(benchmark::kMicrosecond)->MinTime(5);
BENCHMARK_CAPTURE(SteadyFrame, EndlessSunset, ENDLESS_SUNSET_SCENE_NAME)->Unit(benchmark::kMicrosecond)->MinTime(5);
BENCHMARK_CAPTURE(HourRun, MainGame, MAIN_GAME_SCENE_NAME)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(HourRun, EndlessSunset, ENDLESS_SUNSET_SCENE_NAME)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace prism

BENCHMARK_MAIN();
