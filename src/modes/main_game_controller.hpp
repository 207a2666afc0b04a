#pragma once
// The game controller of the main game scene: it turns the player's own state
// changes into the run's events. The player's first touch of the ground makes
// it ready (the follow cameras start, gravity switches to its playing value,
// the sky starts turning); the player's death ends the run with Over.
#include <vector>

#include "app/game_controller.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "player/player_controller.hpp"

namespace prism {

class CameraFollow;

class MainGameController : public GameController {
public:
    // The cameras that follow the player once it is ready.
    std::vector<Ref<CameraFollow>> cameras;
    // World gravity while the player plays (before that, the player's idle gravity).
    Vec3 gravity{0, -9.8f, 0};

    void OnPlayerStateChanged(PlayerController& sender, PlayerController::PlayerState oldState,
                              PlayerController::PlayerState newState);
    // Starts the cameras on the player and sets the playing gravity.
    void PlayerReady();

    void Start() override;
    void OnDestroy() override;

private:
    Ref<PlayerController> subscribedPlayer;
};

}  // namespace prism
