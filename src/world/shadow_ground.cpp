/*
 * The first Boxes call of a frame fills the list, and EndFrame marks it stale.
 */
#include "world/shadow_ground.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "player/player_controller.hpp"

namespace prism {

ShadowGround& ShadowGround::Current() { return Engine::Current().GetOrAddSystem<ShadowGround>(); }

// The reference is to the cached list itself, whose contents the next gathering replaces.
const std::vector<Bounds>& ShadowGround::Boxes() {
    if (gathered_) return boxes_;
    boxes_.clear();
    for (const Collider* c : PhysicsWorld::Current().colliders())
        if (c->gameObject().CompareTag(PlayerController::GROUND_TAG)) boxes_.push_back(c->bounds());
    gathered_ = true;
    return boxes_;
}

}  // namespace prism
