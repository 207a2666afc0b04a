/*
 * Ties a collider's place in the physics world to its enabled state, and finds the body it moves
 * with. The world is remembered on enable, so disable leaves that same one.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace prism {

Rigidbody* Collider::attachedRigidbody() const {
    // An inactive or disabled body is passed over, and the walk goes on to the next ancestor.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Current();
    world_->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace prism
