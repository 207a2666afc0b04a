#include "platform/physics/box_collider.hpp"

#include <cmath>
#include <cstring>

#include "platform/core/game_object.hpp"

namespace prism {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bitwise, so that every value (a NaN too) equals itself and -0 differs from 0.
template <class T>
bool Keep(T& kept, const T& now) {
    if (std::memcmp(&kept, &now, sizeof(T)) == 0) return true;
    kept = now;
    return false;
}
}  // namespace

Bounds BoxCollider::Compute() const {
    const Transform& t = transform();
    Vec3 half = Abs(Vec3::Scale(size, t.lossyScale())) * 0.5f;
    Quat r = t.rotation();
    // Each rotated half-axis contributes its absolute components to the enclosing box.
    Vec3 extents = Abs(r * Vec3{half.x, 0, 0}) + Abs(r * Vec3{0, half.y, 0}) + Abs(r * Vec3{0, 0, half.z});
    return Bounds::FromCenterExtents(t.TransformPoint(center), extents);
}

Bounds BoxCollider::bounds() const {
    bool same = Keep(placedCenter_, center) & Keep(placedSize_, size);
    int depth = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++depth) {
        if (depth == MAX_DEPTH) {
            placedDepth_ = -1;
            return Compute();
        }
        Placement& p = placed_[depth];
        same = Keep(p.position, t->localPosition) & same;
        same = Keep(p.rotation, t->localRotation) & same;
        same = Keep(p.scale, t->localScale) & same;
    }
    if (!same || depth != placedDepth_) {
        box_ = Compute();
        placedDepth_ = depth;
    }
    return box_;
}

}  // namespace prism
