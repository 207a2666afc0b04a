/*
 * Reports the player's death to the PlayerController on the same object when a contact carries the
 * deadly tag for its kind.
 */
#include "player/block_collision_processor.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "player/player_controller.hpp"

namespace prism {

// The tags are not interchangeable: a trigger tagged Block does nothing here, nor does a collision
// tagged RoadBlock.
void BlockCollisionProcessor::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(ROAD_BLOCK_TAG)) KillPlayer();
}

void BlockCollisionProcessor::OnCollisionEnter(const Collision& collision) {
    if (collision.CompareTag(BLOCK_TAG)) KillPlayer();
}

void BlockCollisionProcessor::KillPlayer() {
    // On an object without a PlayerController the contact has no effect.
    if (PlayerController* player = gameObject().GetComponent<PlayerController>())
        player->PlayerDead(PlayerController::DEFAULT_DEATH_EFFECT);
}

}  // namespace prism
