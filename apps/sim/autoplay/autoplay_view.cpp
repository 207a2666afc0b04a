#include "autoplay/autoplay_view.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "platform/core/time.hpp"
#include "world/diamond_coin.hpp"
#include "world/moving_game_item.hpp"

namespace prism {
namespace {
// Room for a whole scene's colliders, so that looking never has to grow a list.
constexpr std::size_t COLLIDER_CAPACITY = 4096;
constexpr float DIAMOND_VALUE = 4;

// Whether `object` is `root` or lies under it.
bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
// How far a block moving at a constant speed for good moves each fixed step; zero for any other.
Vec3 StepOf(const GameObject& block) {
    const MovingGameItem* moving = block.GetComponent<MovingGameItem>();
    if (!moving || !moving->isActiveAndEnabled() || moving->stopMovingTime > 0 ||
        moving->updateType != MovingGameItem::UpdateType::PhysicsStep)
        return Vec3::zero();
    return moving->speed * Time::FIXED_DELTA_TIME;
}
}  // namespace

AutoplayView::AutoplayView() {
    seen_.reserve(COLLIDER_CAPACITY);
    supports_.reserve(BOX_CAPACITY);
    blocks_.reserve(BOX_CAPACITY);
    movingBlocks_.reserve(BOX_CAPACITY);
    zones_.reserve(BOX_CAPACITY);
    pickups_.reserve(MAX_PICKUPS);
}

void AutoplayView::Look(const PlayerController& player, float behind, float ahead) {
    seen_.clear();
    supports_.clear();
    blocks_.clear();
    movingBlocks_.clear();
    zones_.clear();
    pickups_.clear();
    const GameObject& self = player.gameObject();
    const Rigidbody* body = self.GetComponent<Rigidbody>();
    const float z = player.transform().position().z;
    const float from = z - behind, to = z + ahead;
    from_ = from;
    to_ = to;
    for (const Collider* taking : PhysicsWorld::Current().colliders()) {
        const auto* collider = dynamic_cast<const BoxCollider*>(taking);
        if (!collider || collider->IsDestroying() || !collider->isActiveAndEnabled()) continue;
        if (body && Within(collider->gameObject(), self) && collider->attachedRigidbody() == body) continue;
        const Bounds box = collider->bounds();
        if (box.max.z < from || box.min.z > to) continue;
        seen_.push_back({collider, box});
    }
    // The world lists colliders as they were enabled; the autoplay reads them
    // in the order they were made, which a re-enabled pooled object keeps.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) {
        return a.collider->registrationOrder() < b.collider->registrationOrder();
    });
    for (const Seen& s : seen_) {
        const GameObject& owner = s.collider->gameObject();
        if (s.collider->isTrigger) {
            if (owner.CompareTag(BlockCollisionProcessor::ROAD_BLOCK_TAG)) {
                zones_.push_back(s.box);
            } else if (owner.CompareTag(PlayerPickup::PICK_UP_TAG) && pickups_.size() < MAX_PICKUPS) {
                pickups_.push_back({s.box, owner.GetComponent<DiamondCoin>() ? DIAMOND_VALUE : 1.0f});
            }
        } else if (owner.CompareTag(BlockCollisionProcessor::BLOCK_TAG)) {
            if (const Vec3 step = StepOf(owner); step == Vec3::zero())
                blocks_.push_back(s.box);
            else
                movingBlocks_.push_back({s.box, step});
        } else {
            supports_.push_back(s.box);
        }
    }
    std::sort(pickups_.begin(), pickups_.end(), [](const Pickup& a, const Pickup& b) { return a.box.min.z < b.box.min.z; });
}

}  // namespace prism
