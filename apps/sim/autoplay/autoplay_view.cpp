#include "autoplay/autoplay_view.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "world/diamond_coin.hpp"

namespace prism {
namespace {
// Room for a whole scene's colliders, so that looking never has to grow a list.
constexpr std::size_t COLLIDER_CAPACITY = 4096;
constexpr std::size_t BOX_CAPACITY = 256;
constexpr float DIAMOND_VALUE = 4;
}  // namespace

AutoplayView::AutoplayView() {
    colliders_.reserve(COLLIDER_CAPACITY);
    supports_.reserve(BOX_CAPACITY);
    blocks_.reserve(BOX_CAPACITY);
    zones_.reserve(BOX_CAPACITY);
    pickups_.reserve(MAX_PICKUPS);
}

void AutoplayView::Look(const PlayerController& player, float behind, float ahead) {
    colliders_.clear();
    supports_.clear();
    blocks_.clear();
    zones_.clear();
    pickups_.clear();
    Engine::Current().FindObjectsOfType(colliders_);
    const Rigidbody* self = player.gameObject().GetComponent<Rigidbody>();
    const float z = player.transform().position().z;
    const float from = z - behind, to = z + ahead;
    for (BoxCollider* collider : colliders_) {
        if (!collider->enabled() || (self && collider->attachedRigidbody() == self)) continue;
        const Bounds box = collider->bounds();
        if (box.max.z < from || box.min.z > to) continue;
        const GameObject& owner = collider->gameObject();
        if (collider->isTrigger) {
            if (owner.CompareTag(BlockCollisionProcessor::ROAD_BLOCK_TAG)) {
                zones_.push_back(box);
            } else if (owner.CompareTag(PlayerPickup::PICK_UP_TAG) && pickups_.size() < MAX_PICKUPS) {
                pickups_.push_back({box, owner.GetComponent<DiamondCoin>() ? DIAMOND_VALUE : 1.0f});
            }
        } else if (owner.CompareTag(BlockCollisionProcessor::BLOCK_TAG)) {
            blocks_.push_back(box);
        } else {
            supports_.push_back(box);
        }
    }
    std::sort(pickups_.begin(), pickups_.end(), [](const Pickup& a, const Pickup& b) { return a.box.min.z < b.box.min.z; });
}

}  // namespace prism
