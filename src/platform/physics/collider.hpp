#pragma once
// Base of the colliders: a shape in the physics world. A collider takes part
// while it is enabled on an active object. It moves with the nearest
// Rigidbody on its object or an ancestor (a body's colliders, its own and its
// children's, form one compound shape); without one it is static, and code
// may still move it.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/physics/bounds.hpp"

namespace prism {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports overlaps (OnTriggerEnter) and stops nothing.
    bool isTrigger = false;

    // The collider's box in world space.
    virtual Bounds bounds() const = 0;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    PhysicsWorld* world_ = nullptr;
    // Fresh on every registration, so that re-enabling a collider makes its
    // contacts new again; 0 while not registered.
    uint64_t id_ = 0;
};

}  // namespace prism
