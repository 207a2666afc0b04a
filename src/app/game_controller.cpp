/*
 * Holds the state of a run and announces it: Prepare, StartGame, GameOver and Awake all go through
 * SetGameState, which stores the state and raises the event.
 */
#include "app/game_controller.hpp"

#include <utility>

namespace prism {

void GameController::SetGameState(GameState newState) {
    // The state is stored before the event is raised, so a listener that calls State already sees
    // newState.
    const GameState oldState = std::exchange(gameState, newState);
    onGameStateChanged.Raise(*this, oldState, newState);
}

void GameController::SetPlayerReady() { onPlayerReady.Raise(*this, player.Get()); }

void GameController::Awake() {
    // Set before the first state event, so its listeners can reach this controller through
    // Instance.
    instance = this;
    SetGameState(GameState::Inited);
}

void GameController::OnDestroy() {
    // If another controller has woken in the meantime, instance points to that one and must be
    // kept.
    if (instance == this) instance.Reset();
}

const char* GameStateName(GameController::GameState state) {
    switch (state) {
        case GameController::GameState::Inited: return "Inited";
        case GameController::GameState::PrepareThings: return "PrepareThings";
        case GameController::GameState::Gaming: return "Gaming";
        case GameController::GameState::Paused: return "Paused";
        case GameController::GameState::Over: return "Over";
    }
    return "Unknown";
}

}  // namespace prism
