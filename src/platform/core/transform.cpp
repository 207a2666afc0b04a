/*
 * Works out world placement on demand by recursing up the parents, and the setters turn a world
 * value back into a local one. Nothing is cached, so a change to any ancestor shows in the next
 * read, and the cost grows with depth.
 */
#include "platform/core/transform.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then position: unrotated at (1,0,0) with scale 2, the point (1,0,0)
    // becomes (3,0,0).
    Vec3 inParent = localPosition + localRotation * Vec3::Scale(localScale, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // Undoes the placements in reverse, starting from the topmost parent.
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to 0 cannot be inverted and gives 0 instead of a division by zero.
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(unrotated.x, localScale.x), safe(unrotated.y, localScale.y), safe(unrotated.z, localScale.z)};
}

}  // namespace prism
