/*
 * Turns a local box into a world-space one and caches it until something it depends on changes.
 */
#include "platform/physics/box_collider.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"

namespace prism {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Bounds BoxCollider::Compute() const {
    const Transform& t = transform();
    // Abs keeps the half sizes positive under a mirroring negative scale.
    Vec3 half = Abs(Vec3::Scale(size, t.lossyScale())) * 0.5f;
    Quat r = t.rotation();
    // Each rotated half-axis contributes its absolute components to the enclosing box.
    Vec3 extents = Abs(r * Vec3{half.x, 0, 0}) + Abs(r * Vec3{0, half.y, 0}) + Abs(r * Vec3{0, 0, half.z});
    return Bounds::FromCenterExtents(t.TransformPoint(center), extents);
}

Bounds BoxCollider::bounds() const {
    // A plain & makes both calls run; && would skip the second after a change of center.
    const bool sameValues = KeepIfSame(placedCenter_, center) & KeepIfSame(placedSize_, size);
    if (!placement_.Unchanged(transform()) || !sameValues) box_ = Compute();
    return box_;
}

}  // namespace prism
