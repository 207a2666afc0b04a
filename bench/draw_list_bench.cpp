// What a frame costs the renderer on the CPU, without GL, on each screen:
// cameras, culling, batches, the UI draw list and its triangles, timed per
// frame drawn; and the draw calls a GL backend would make for it (counters
// draw_calls, of them ui_draw_calls, and ui_commands). The screens: the run
// a minute in and the game-over screen after it, on both endless scenes, and
// the home screen.
#include <benchmark/benchmark.h>

#include "app/game_controller.hpp"
#include "autoplay/autoplay_run.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/ui_mesh_builder.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {

constexpr uint64_t SEED = 1;
constexpr double RUN_SECONDS = 60;
// How long the game-over screen is given to count up and settle.
constexpr double GAME_OVER_SECONDS = 8;
constexpr double OVER_LIMIT_SECONDS = 600;

// Does all a GL backend does on the CPU, the UI's triangles included, and
// counts the UI batches it would draw; calls no GL.
class CountingRenderer final : public RenderSystem {
public:
    int width() const override { return Screen::width(); }
    int height() const override { return Screen::height(); }
    Bitmap ReadScreen() override { return Bitmap(width(), height(), 3); }
    int uiDrawCalls() const { return uiDrawCalls_; }

protected:
    void BeginFrame() override {}
    void DrawView(const CameraView&) override {}
    int DrawUi(const UiDrawList& list) override {
        builder_.Build(list);
        uiDrawCalls_ = int(builder_.batches().size());
        return uiDrawCalls_;
    }
    void PresentFrame() override {}

private:
    UiMeshBuilder builder_;
    int uiDrawCalls_ = 0;
};

enum class Moment { Run, GameOver };

// Plays to the moment: a minute of autoplay, then for the game-over screen
// the keys are let go until the run ends.
void PlayTo(AutoplayRun& run, Moment moment) {
    run.RunSeconds(RUN_SECONDS);
    if (moment == Moment::Run) return;
    const double limit = Time::unscaledTime() + OVER_LIMIT_SECONDS;
    for (;;) {
        const GameController* controller = GameController::Instance();
        if (controller && controller->State() == GameController::GameState::Over) break;
        if (Time::unscaledTime() > limit) throw std::runtime_error("the run did not end");
        run.GetEngine().Frame(run.frameDt());
    }
    run.GetEngine().RunSeconds(GAME_OVER_SECONDS, run.frameDt());
}

void DrawList(benchmark::State& state, const char* scene, Moment moment) {
    AutoplayRun run(scene, SEED);
    if (scene == std::string(HOME_SCENE_NAME))
        run.GetEngine().RunSeconds(RUN_SECONDS, run.frameDt());
    else
        PlayTo(run, moment);
    CanvasDrawSource canvas;
    CountingRenderer renderer;
    renderer.AddUiSource(canvas);
    for (auto _ : state) renderer.Render();
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["ui_draw_calls"] = renderer.uiDrawCalls();
    state.counters["ui_commands"] = renderer.stats().uiCommands;
    state.counters["meshes_drawn"] = renderer.stats().meshesDrawn;
}

BENCHMARK_CAPTURE(DrawList, MainGameRun, MAIN_GAME_SCENE_NAME, Moment::Run)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, MainGameOver, MAIN_GAME_SCENE_NAME, Moment::GameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, EndlessSunsetRun, ENDLESS_SUNSET_SCENE_NAME, Moment::Run)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, EndlessSunsetOver, ENDLESS_SUNSET_SCENE_NAME, Moment::GameOver)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, Home, HOME_SCENE_NAME, Moment::Run)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prism
