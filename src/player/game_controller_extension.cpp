/*
 * Casts the game controller's player by reference, so a player of another type throws instead of
 * looking like no player.
 */
#include "player/game_controller_extension.hpp"

#include <typeinfo>

namespace prism {

PlayerController* GameControllerExtension::GetPlayerController(GameController* gc) {
    if (!gc) throw NullReferenceError("GetPlayerController: there is no GameController");
    PlayerBase* player = gc->player.Get();
    if (!player) return nullptr;
    return &dynamic_cast<PlayerController&>(*player);
}

}  // namespace prism
