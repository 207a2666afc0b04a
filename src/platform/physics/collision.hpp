#pragma once
// What a component learns when its object starts touching a solid collider
// (OnCollisionEnter): the collider touched, its object, and the contact.
#include <string_view>

#include "platform/core/game_object.hpp"

namespace prism {

class Collider;
class Rigidbody;

struct Collision {
    // The collider touched and its object (tag, name, components).
    Collider& collider;
    GameObject& gameObject;
    Transform& transform;
    // The body the touched collider moves with; null for a static collider.
    Rigidbody* rigidbody;
    // The receiving side's own collider in this contact.
    Collider& thisCollider;
    // Unit normal of the touching faces, pointing from the touched collider
    // towards the receiver: (0, 1, 0) when landing on a floor.
    Vec3 normal;
    // The receiver's velocity minus the touched side's, as they met.
    Vec3 relativeVelocity;

    bool CompareTag(std::string_view tag) const { return gameObject.CompareTag(tag); }
};

}  // namespace prism
