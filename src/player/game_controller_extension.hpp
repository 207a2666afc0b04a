#pragma once
// How every part of the game reaches the scene's player as a PlayerController.
#include "app/game_controller.hpp"
#include "player/player_controller.hpp"

namespace prism {

class GameControllerExtension {
public:
    // The controller's player viewed as a PlayerController; null when it has
    // no player. A player of another kind is std::bad_cast, and a missing
    // controller a NullReferenceError: both are faults of the scene.
    static PlayerController* GetPlayerController(GameController* gc);
};

}  // namespace prism
