/*
 * Changes a body's velocity on request, and enters or leaves the physics world as the component is
 * enabled or disabled. AddForce moves nothing itself: the next fixed step turns the velocity into
 * movement, unless the body is kinematic.
 */
#include "platform/physics/rigidbody.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"

namespace prism {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Impulse:
            // Written as a negation so that a NaN mass is refused along with zero and negative
            // ones.
            if (!(mass > 0))
                throw std::invalid_argument("impulse on a body of mass " + std::to_string(mass) + ": " + Describe());
            velocity += force / mass;
            return;
        case ForceMode::VelocityChange: velocity += force; return;
    }
    // Reached only by a value outside the enum, since both cases return.
    throw std::invalid_argument("unknown force mode " + std::to_string(int(mode)));
}

Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(Vec3 value) { transform().SetPosition(value); }

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Current();
    world_->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace prism
