#pragma once
// A box-shaped collider: `center` and `size` in the object's local space.
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace prism {

class BoxCollider : public Collider {
public:
    Vec3 center = Vec3::zero();
    Vec3 size = Vec3::one();

    // The box scaled by the object's world scale; a rotated box is
    // approximated by the axis-aligned box that encloses it. Worked out again
    // only when the collider's values or the local placement of its object or
    // an ancestor changed since the last call (a static road piece is asked
    // every physics step and almost never moves).
    Bounds bounds() const override;

private:
    // Objects this deep below their top object are worked out every time.
    static constexpr int MAX_DEPTH = 8;
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Bounds Compute() const;

    mutable Vec3 placedCenter_, placedSize_;
    mutable Placement placed_[MAX_DEPTH];
    mutable int placedDepth_ = -1;
    mutable Bounds box_;
};

}  // namespace prism
