#include "world/moving_with_player.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "player/player_controller.hpp"

namespace prism {

void MovingWithPlayer::FixedUpdate() {
    const PlayerController* pc = player.Get();
    if (!pc) return;
    transform().Translate({0, 0, pc->currentSpeed().z * Time::fixedDeltaTime()});
}

}  // namespace prism
