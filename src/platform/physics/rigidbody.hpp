#pragma once
// A body moved by the physics world: gravity and velocity each fixed step,
// stopped by the solid colliders it meets. A kinematic body is moved only by
// code and stops nothing of its own, but it still has contacts and triggers.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class PhysicsWorld;

enum class ForceMode {
    Impulse,         // velocity change = impulse / mass
    VelocityChange,  // velocity change = the given vector, whatever the mass
};

class Rigidbody : public Component {
public:
    Vec3 velocity = Vec3::zero();
    // Radians per second about the axis; rotates the object each step.
    Vec3 angularVelocity = Vec3::zero();
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;

    // Throws std::invalid_argument for an impulse on a body whose mass is not positive.
    void AddForce(Vec3 force, ForceMode mode);

    // The body's world position (its object's); setting it moves the object there at once.
    Vec3 position() const;
    void SetPosition(Vec3 value);

    void OnEnable() final;
    void OnDisable() final;

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace prism
