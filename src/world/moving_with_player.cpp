#include "world/moving_with_player.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "player/player_controller.hpp"

namespace prism {

void MovingWithPlayer::FixedUpdate() {
    const PlayerController* pc = player.Get();
    // The world stops with a dead player, so the crash stays in view.
    if (!pc || pc->State() == PlayerController::PlayerState::Dead) return;
    transform().Translate({0, 0, pc->currentSpeed().z * Time::fixedDeltaTime()});
}

}  // namespace prism
