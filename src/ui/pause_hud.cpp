/*
 * Connects the pause buttons and the application's pause signal to the shared Game and shows the
 * matching set of children. The paused state is never stored here: UpdateUI reads it from Game
 * each time. Start subscribes to the game controller and hides the object, OnPlayerReady shows it
 * and the Over state hides it.
 */
#include "ui/pause_hud.hpp"

#include "app/game.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"

namespace prism {

void PauseHUD::PauseGame() {
    if (Game* game = Game::Instance())
        game->PauseGame();
    else
        Log::Error(Describe() + ": there is no Game to pause");
    // Runs even when there was no Game: the children follow the state Game reports, not the button
    // that was pressed.
    UpdateUI();
}

void PauseHUD::ResumeGame() {
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        Log::Error(Describe() + ": there is no Game to resume");
    UpdateUI();
}

void PauseHUD::OnClickHome() {
    // A load that cannot start throws here and leaves the game paused on this
    // screen, where "Resume" still works.
    SceneManager::LoadScene(HOME_SCENE);
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        Log::Error(Describe() + ": there is no Game to resume");
}

void PauseHUD::UpdateUI() {
    const Game* game = Game::Instance();
    // No Game counts as not paused, which leaves the "Pause" button as the one active child.
    const bool paused = game && game->Paused();
    SetChildActive(DIM_CHILD, paused);
    SetChildActive(TITLE_CHILD, paused);
    SetChildActive(RESUME_CHILD, paused);
    SetChildActive(HOME_CHILD, paused);
    SetChildActive(PAUSE_CHILD, !paused);
}

void PauseHUD::Start() {
    if (GameController* gc = GameController::Instance()) {
        gc->onPlayerReady.Add(this, &PauseHUD::OnPlayerReady);
        gc->onGameStateChanged.Add(this, &PauseHUD::OnGameStateChanged);
        gameController = gc;
    } else {
        Log::Error(Describe() + ": there is no GameController; the pause screen is never shown");
    }
    UpdateUI();
    // Hidden with or without a game controller. Only OnPlayerReady activates the object, so
    // without the subscription above it stays hidden.
    gameObject().SetActive(false);
}

// Takes off the same two handlers that Start added; the Ref is empty when Start found no
// controller.
void PauseHUD::OnDestroy() {
    if (GameController* gc = gameController.Get()) {
        gc->onPlayerReady.Remove(this, &PauseHUD::OnPlayerReady);
        gc->onGameStateChanged.Remove(this, &PauseHUD::OnGameStateChanged);
    }
}

void PauseHUD::OnApplicationPause(bool paused) {
    // Only reaches a shown (active) pause screen.
    if (!paused) return;
    PauseGame();
}

void PauseHUD::OnPlayerReady(GameController&, PlayerBase*) {
    // Brings the children in line with the current state before the object appears.
    UpdateUI();
    gameObject().SetActive(true);
}

void PauseHUD::OnGameStateChanged(GameController&, GameController::GameState, GameController::GameState newState) {
    if (newState == GameController::GameState::Over) gameObject().SetActive(false);
}

// A missing child is logged at every call, and the remaining children are still switched.
void PauseHUD::SetChildActive(const char* child, bool active) {
    if (GameObject* object = gameObject().Find(child))
        object->SetActive(active);
    else
        Log::Error(Describe() + ": no child \"" + child + "\"");
}

}  // namespace prism
