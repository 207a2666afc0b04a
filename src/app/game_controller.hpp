#pragma once
// The controller of a scene's run: its state, its player, and the two events
// the rest of the scene listens to. The state event is raised on every set,
// even when the state does not change, so listeners see every request.
#include <cstdint>

#include "app/player_base.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"

namespace prism {

class GameController : public Component {
public:
    enum class GameState : int32_t { Inited = 0, PrepareThings = 1, Gaming = 2, Paused = 3, Over = 4 };
    // (sender, old state, current state)
    using OnGameStateChanged = Event<GameController&, GameState, GameState>;
    // (sender, the scene's player or null)
    using OnPlayerReady = Event<GameController&, PlayerBase*>;

    // The live controller of the current scene, or null.
    static GameController* Instance() { return instance.Get(); }

    OnGameStateChanged onGameStateChanged;
    OnPlayerReady onPlayerReady;
    Ref<PlayerBase> player;

    GameState State() const { return gameState; }
    bool IsGaming() const { return State() == GameState::Gaming; }

    void SetGameState(GameState newState);
    void Prepare() { SetGameState(GameState::PrepareThings); }
    void StartGame() { SetGameState(GameState::Gaming); }
    void GameOver() { SetGameState(GameState::Over); }
    void RegistPlayer(PlayerBase* newPlayer) { player = newPlayer; }
    void SetPlayerReady();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<GameController> instance;
    GameState gameState = GameState::Inited;
};

// "Inited", "PrepareThings", "Gaming", "Paused" or "Over".
const char* GameStateName(GameController::GameState state);

}  // namespace prism
