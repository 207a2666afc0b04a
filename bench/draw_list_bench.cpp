// What a frame costs the renderer on the CPU, without GL, on each screen:
// cameras, culling, batches, the UI draw list and its triangles, timed per
// frame drawn; and the draw calls a GL backend would make for it (counters
// draw_calls, of them ui_draw_calls, and ui_commands). The screens: the run
// a minute in, paused, and the game-over screen after it, on both endless
// scenes, with the cross-promotion ad over it; the home screen, settings,
// mode cards and leaderboard; the level selection.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "app/game_controller.hpp"
#include "autoplay/autoplay_run.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/ui_mesh_builder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scenes/check_point_scene.hpp"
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

protected:
    void BeginFrame() override {}
    void DrawView(const CameraView&) override {}
    int DrawUi(const UiDrawList& list) override {
        builder_.Build(list);
        return int(builder_.batches().size());
    }
    void PresentFrame() override {}

private:
    UiMeshBuilder builder_;
};

// Seconds a screen is given to open and settle after a press.
constexpr double SETTLE_SECONDS = 2;

// Presses the button at `path` in the active scene as a tap would, and lets the screen settle.
void Press(AutoplayRun& run, const std::string& path) {
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* object = scene ? scene->Find(path) : nullptr;
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) throw std::runtime_error("no button " + path);
    if (UIEventSystem::Current().PressButton(*button) != UIEventSystem::PressResult::Pressed)
        throw std::runtime_error("the button " + path + " cannot be pressed");
    run.GetEngine().RunSeconds(SETTLE_SECONDS, run.frameDt());
}

// A minute of autoplay.
void Running(AutoplayRun& run) { run.RunSeconds(RUN_SECONDS); }

void Paused(AutoplayRun& run) {
    Running(run);
    Press(run, "UI/PauseHUD/Pause");
}

// After a minute the keys are let go until the run ends.
void GameOver(AutoplayRun& run) {
    Running(run);
    const double limit = Time::unscaledTime() + OVER_LIMIT_SECONDS;
    for (;;) {
        const GameController* controller = GameController::Instance();
        if (controller && controller->State() == GameController::GameState::Over) break;
        if (Time::unscaledTime() > limit) throw std::runtime_error("the run did not end");
        run.GetEngine().Frame(run.frameDt());
    }
    run.GetEngine().RunSeconds(GAME_OVER_SECONDS, run.frameDt());
}

// The ad break that shows the game's own cross-promotion ad.
void CrossPromotion(AutoplayRun& run) {
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = 5;
    GameOver(run);
}

// The home screen, its first-launch control panel closed.
void Home(AutoplayRun& run) {
    run.GetEngine().RunSeconds(SETTLE_SECONDS, run.frameDt());
    Press(run, "UI/GameControlPanel/Panel/Close");
}
void Settings(AutoplayRun& run) {
    Home(run);
    Press(run, "UI/HomeHUD/StartPanel/Setting");
}
void ModeCards(AutoplayRun& run) {
    Home(run);
    Press(run, "UI/HomeHUD/StartPanel/Start");
}
void Leaderboard(AutoplayRun& run) {
    Home(run);
    Press(run, "UI/HomeHUD/StartPanel/Rank");
}
void LevelSelection(AutoplayRun& run) { run.GetEngine().RunSeconds(SETTLE_SECONDS, run.frameDt()); }

void DrawList(benchmark::State& state, const char* scene, void (*to)(AutoplayRun&)) {
    // The ad breaks count as in a fresh launch, whatever screens came before.
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = 1;
    AutoplayRun run(scene, SEED);
    to(run);
    CanvasDrawSource canvas;
    CountingRenderer renderer;
    renderer.AddUiSource(canvas);
    for (auto _ : state) renderer.Render();
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["ui_draw_calls"] = renderer.stats().uiDrawCalls;
    state.counters["ui_commands"] = renderer.stats().uiCommands;
    state.counters["meshes_drawn"] = renderer.stats().meshesDrawn;
}

BENCHMARK_CAPTURE(DrawList, MainGameRun, MAIN_GAME_SCENE_NAME, Running)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, MainGamePaused, MAIN_GAME_SCENE_NAME, Paused)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, MainGameOver, MAIN_GAME_SCENE_NAME, GameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, MainGameCrossPromotion, MAIN_GAME_SCENE_NAME, CrossPromotion)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, EndlessSunsetRun, ENDLESS_SUNSET_SCENE_NAME, Running)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, EndlessSunsetOver, ENDLESS_SUNSET_SCENE_NAME, GameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, Home, HOME_SCENE_NAME, Home)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, Settings, HOME_SCENE_NAME, Settings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, ModeCards, HOME_SCENE_NAME, ModeCards)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, Leaderboard, HOME_SCENE_NAME, Leaderboard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawList, LevelSelection, CHECK_POINT_SCENE_NAME, LevelSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prism
