#pragma once
// A box-shaped collider: `center` and `size` in the object's local space.
#include "platform/physics/collider.hpp"

namespace prism {

class BoxCollider : public Collider {
public:
    Vec3 center = Vec3::zero();
    Vec3 size = Vec3::one();

    // The box scaled by the object's world scale; a rotated box is
    // approximated by the axis-aligned box that encloses it.
    Bounds bounds() const override;
};

}  // namespace prism
