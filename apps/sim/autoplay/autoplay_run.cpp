/*
 * Builds a scene on an engine of its own and steps it at a fixed frame time. In each frame the
 * level pick, if one is set, and then the autoplay get their turn before the engine runs.
 */
#include "autoplay/autoplay_run.hpp"

#include <stdexcept>

#include "app/game_controller.hpp"
#include "platform/core/random.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/store/prefs.hpp"
#include "player/game_controller_extension.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"

namespace prism {

AutoplayRun::AutoplayRun(const std::string& scene, uint64_t seed, float frameDt)
    : input_(ScriptedInput::Install(engine_)), autoplay_(input_), frameDt_(frameDt) {
    RegisterScenes();
    if (!SceneManager::IsRegistered(scene)) throw std::invalid_argument("no scene named \"" + scene + "\"");
    Prefs::SetCurrent(nullptr);
    // Seeding comes before the preloads and the scene, so random draws made while they are built
    // already follow the seed.
    Random::InitState(seed);
    CreatePreloads();
    SceneManager::LoadScene(scene);
}

void AutoplayRun::Frame() {
    if (levelPick_) levelPick_->BeforeFrame();
    autoplay_.BeforeFrame(frameDt_);
    engine_.Frame(frameDt_);
}

void AutoplayRun::RunSeconds(double seconds) {
    // The nanosecond taken off keeps a rounding error in the summed time from costing one extra
    // frame.
    const double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end) Frame();
}

PlayerController* AutoplayRun::Player() const {
    GameController* controller = GameController::Instance();
    return controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
}

}  // namespace prism
