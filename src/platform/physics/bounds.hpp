#pragma once
// An axis-aligned box in world space, given by its corners.
#include <algorithm>

#include "platform/core/math.hpp"

namespace prism {

struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds FromCenterExtents(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    // True when the boxes share any point (touching faces count).
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    // Grows this box to hold `o` as well.
    void Encapsulate(const Bounds& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }
    void Translate(Vec3 delta) {
        min += delta;
        max += delta;
    }
};

}  // namespace prism
