/*
 * Measures two boxes by their overlap on each axis; the overlap and contact tests all start from
 * Penetration.
 */
#include "platform/physics/box_geometry.hpp"

#include <algorithm>

namespace prism {

Vec3 BoxGeometry::Penetration(const Bounds& a, const Bounds& b) {
    // For x spans 0..2 and 1.5..4 this is min(0.5, 4) = 0.5; for 0..2 and 3..5 it is min(-1, 5) =
    // -1, a gap of 1.
    return {std::min(a.max.x - b.min.x, b.max.x - a.min.x), std::min(a.max.y - b.min.y, b.max.y - a.min.y),
            std::min(a.max.z - b.min.z, b.max.z - a.min.z)};
}

int BoxGeometry::LeastAxis(Vec3 p) {
    int best = AXIS_ORDER[0];
    // The comparison is strict, so a tie keeps the earlier axis: (0.2, 0.2, 1) gives 1, the y
    // axis.
    for (int axis : AXIS_ORDER)
        if (Axis(p, axis) < Axis(p, best)) best = axis;
    return best;
}

bool BoxGeometry::Penetrates(const Bounds& a, const Bounds& b) {
    Vec3 p = Penetration(a, b);
    return p.x > OVERLAP_TOLERANCE && p.y > OVERLAP_TOLERANCE && p.z > OVERLAP_TOLERANCE;
}

bool BoxGeometry::Overlaps(const Bounds& a, const Bounds& b) {
    Vec3 p = Penetration(a, b);
    return p.x > 0 && p.y > 0 && p.z > 0;
}

float BoxGeometry::Side(const Bounds& self, const Bounds& other, int axis) {
    // Equal centers give +1, so the result is never zero.
    return Axis(self.center(), axis) >= Axis(other.center(), axis) ? 1.0f : -1.0f;
}

bool BoxGeometry::Touches(const Bounds& self, const Bounds& other, Vec3& normal) {
    Vec3 p = Penetration(self, other);
    int axis = LeastAxis(p);
    // A gap of 0.005 still passes; one of 0.02 does not.
    if (Axis(p, axis) < -CONTACT_OFFSET) return false;
    // Only a face counts: boxes meeting at an edge (the seam between two
    // floor pieces under a body's front face) are not in contact.
    for (int otherAxis = 0; otherAxis < 3; ++otherAxis)
        if (otherAxis != axis && Axis(p, otherAxis) <= OVERLAP_TOLERANCE) return false;
    normal = {};
    Axis(normal, axis) = Side(self, other, axis);
    return true;
}

}  // namespace prism
