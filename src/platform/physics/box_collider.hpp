#pragma once
// A box-shaped collider: `center` and `size` in the object's local space.
#include "platform/core/placement_memo.hpp"
#include "platform/physics/collider.hpp"

namespace prism {

class BoxCollider : public Collider {
public:
    Vec3 center = Vec3::zero();
    Vec3 size = Vec3::one();

    // The box scaled by the object's world scale; a rotated box is
    // approximated by the axis-aligned box that encloses it. Worked out again
    // only when the collider's values or the placement of its object or one
    // above it changed since the last call (a static road piece is asked
    // every physics step and almost never moves).
    Bounds bounds() const override;

private:
    Bounds Compute() const;

    mutable Vec3 placedCenter_, placedSize_;
    mutable PlacementMemo placement_;
    mutable Bounds box_;
};

}  // namespace prism
