/*
 * Ties one child object's visibility to the run recorder and passes button presses on to the
 * replay speed and the replay export. Start reads the recorder once and, for a watched run only,
 * subscribes to the game controller's state event, which later hides the child. OnDestroy undoes
 * that subscription.
 */
#include "ui/replay_watch_panel.hpp"

#include "app/replay_file.hpp"
#include "app/replay_watch.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text.hpp"
#include "player/run_recorder.hpp"

namespace prism {

void ReplayWatchPanel::Start() {
    const RunRecorder* recorder = RunRecorder::Instance();
    const bool watching = recorder && recorder->IsPlaying();
    // Every watch starts at 1x; a played run plays at 1x.
    ReplayWatch::SetSpeed(1);
    ShowPanel(watching);
    if (GameController* gc = GameController::Instance(); gc && watching) {
        gc->onGameStateChanged.Add(this, &ReplayWatchPanel::OnGameStateChanged);
        // Kept so that OnDestroy unsubscribes from this same controller; in a played run it stays
        // unset and there is nothing to remove.
        gameController = gc;
    }
}

void ReplayWatchPanel::OnDestroy() {
    if (GameController* gc = gameController.Get()) gc->onGameStateChanged.Remove(this, &ReplayWatchPanel::OnGameStateChanged);
}

void ReplayWatchPanel::OnGameStateChanged(GameController&, GameController::GameState, GameController::GameState state) {
    if (state == GameController::GameState::Over) ShowPanel(false);
}

void ReplayWatchPanel::ShowPanel(bool shown) {
    if (GameObject* panel = gameObject().Find(PANEL_CHILD))
        panel->SetActive(shown);
    else
        Log::Error(Describe() + ": no child \"" + PANEL_CHILD + "\"; a watched run shows no speed buttons");
}

void ReplayWatchPanel::SetSpeed(int speed) { ReplayWatch::SetSpeed(speed); }

void ReplayWatchPanel::OnClickExport() {
    const RunRecorder* recorder = RunRecorder::Instance();
    // A press outside playback exports nothing and leaves the text as it was.
    if (!recorder || !recorder->IsPlaying()) return;
    const auto file = ReplayFile::Export(recorder->replay());
    // The export is done even when no text is set; a failed one shows "-" in place of a name.
    if (Text* text = exportedText.Get()) text->SetText(file ? file->filename().string() : std::string("-"));
}

}  // namespace prism
