/*
 * Runs a recorded game to its end without a player and collects the result. Play checks the
 * content, sets up an engine with silent audio and scripted input, creates the shared objects,
 * queues the replay and loads its scene. It then steps frames until the controller reports Over or
 * the time limit passes. The outcome is copied out of the live objects before the engine's scope
 * closes, and the steps must keep this order.
 */
#include "scenes/headless_replay.hpp"

#include <memory>

#include "app/content_version.hpp"
#include "app/game_controller.hpp"
#include "app/replay_codec.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/net/net.hpp"
#include "platform/store/prefs.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "player/run_recorder.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "ui/game_over_hud_controller.hpp"

namespace prism {

ReplayOutcome HeadlessReplay::Play(const Replay& replay) {
    // Checked before the store and the network are replaced, so a replay of other content throws
    // with the process's state untouched.
    ContentVersion::RequireSameContent(replay);
    Prefs::SetCurrent(nullptr);
    Net::SetCurrent(nullptr);
    ReplayOutcome outcome;
    {
        Engine engine;
        AudioSystem::Install(engine, std::make_unique<NullAudio>());
        ScriptedInput::Install(engine);
        RegisterScenes();
        if (!SceneManager::IsRegistered(replay.scene))
            throw ReplayFormatError("replay: the game has no scene \"" + replay.scene + "\"");
        CreatePreloads();
        // Queued before the load, so that the recorder created with the scene can take it up.
        RunRecorder::PlayNext(replay);
        SceneManager::LoadScene(replay.scene);
        // The recorded length plus the slack: if a step lasted 0.02 seconds, 3000 steps would give
        // 60 + 60 = 120 seconds.
        const double limit = double(replay.Steps()) * Time::FIXED_DELTA_TIME + SLACK_SECONDS;
        GameOverHUDController* screen = nullptr;
        while (Time::unscaledTime() < limit) {
            engine.Frame(replay.frameDt);
            GameController* controller = GameController::Instance();
            // There may be no controller while the scene is still loading, so a null one just
            // means another frame.
            if (!controller || controller->State() != GameController::GameState::Over) continue;
            screen = FindObjectOfType<GameOverHUDController>(/*includeInactive=*/true);
            break;
        }
        // Clears the queued replay, so that one no recorder took cannot start in a later run.
        RunRecorder::ForgetPlayNext();
        if (const RunRecorder* recorder = RunRecorder::Instance()) outcome.steps = recorder->StepsDone();
        // Filled whether or not the run ended: after a timeout, distance and combos tell how far
        // it got while over stays false.
        if (PlayerController* player = GameControllerExtension::GetPlayerController(GameController::Instance())) {
            outcome.distance = player->distance();
            outcome.airCombos = player->AirCombos();
            if (const PlayerPickup* pickup = player->gameObject().GetComponent<PlayerPickup>())
                for (std::size_t i = 0; i < outcome.pickups.size(); ++i) outcome.pickups[i] = pickup->pickups[i];
        }
        // After a timeout screen is still null, and a screen without a settled score counts as not
        // over as well.
        if (screen && screen->score()) {
            outcome.over = true;
            outcome.score = *screen->score();
        }
    }
    // Done after the engine is destroyed, so that whatever its teardown stores is dropped too.
    Prefs::SetCurrent(nullptr);
    return outcome;
}

}  // namespace prism
