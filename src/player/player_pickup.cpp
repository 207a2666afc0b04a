/*
 * Narrows trigger contacts down to coins touched by a living player, hands each to the coin itself
 * and then announces the lane's total.
 */
#include "player/player_pickup.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "player/coin.hpp"
#include "player/player_controller.hpp"

namespace prism {

void PlayerPickup::Start() {
    pickups = {0, 0, 0};
    pc = gameObject().GetComponent<PlayerController>();
}

void PlayerPickup::OnTriggerEnter(Collider& other) {
    if (pc->State() == PlayerController::PlayerState::Dead) return;
    if (!other.CompareTag(PICK_UP_TAG)) return;
    // The clamped index stays within the three counters even when the player has left the road.
    const int fromRoad = pc->ValidRoadIndex();
    Coin* coin = other.gameObject().GetComponent<Coin>();
    if (!coin) return;
    coin->Picked(*this, fromRoad);
    coin->TryPlayIntervalPickAudio();
    if (onPickup.HasSubscribers()) onPickup.Raise(*this, fromRoad, *coin, pickups[fromRoad]);
}

}  // namespace prism
