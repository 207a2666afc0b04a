#pragma once
// The in-run pause control: the "Pause" button while the run goes on; while
// the game is paused a "Dim" over the run, the "Title" ("Paused") and the
// "Resume" and "Home" buttons. Sending the
// application to the background while it is shown pauses the game too;
// coming back does not resume it, the player presses "Resume".
//
// Hidden from its first frame until the player is ready, hidden for good at
// Over (so nothing pauses a finished run). The stopping of game time itself
// is the shared Game's work; the three buttons are bound to PauseGame,
// ResumeGame and OnClickHome by the layout.
#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PauseHUD : public Component {
public:
    static constexpr const char* PAUSE_CHILD = "Pause";
    static constexpr const char* RESUME_CHILD = "Resume";
    static constexpr const char* HOME_CHILD = "Home";
    static constexpr const char* DIM_CHILD = "Dim";
    static constexpr const char* TITLE_CHILD = "Title";
    static constexpr const char* HOME_SCENE = "Home";

    void PauseGame();
    void ResumeGame();
    // Loads "Home", then resumes so that the next scene starts unpaused.
    void OnClickHome();
    // "Dim", "Title", "Resume" and "Home" are active exactly while the game
    // is paused, "Pause" otherwise.
    void UpdateUI();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPlayerReady(GameController& sender, PlayerBase* player);
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState newState);
    void SetChildActive(const char* child, bool active);

    Ref<GameController> gameController;
};

}  // namespace prism
