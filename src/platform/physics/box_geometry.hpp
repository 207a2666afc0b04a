#pragma once
// Box-against-box measures shared by the solver and the contact finder. Axes
// are numbered 1 (y), 0 (x), 2 (z) in the order ties are broken: a body
// resting on a floor and touching it along another axis by the same amount
// counts as standing, never as hitting a side. Defined here, inline: the
// solver and the sim's autoplay run them millions of times a minute.
#include <algorithm>

#include "platform/physics/bounds.hpp"

namespace prism {

class BoxGeometry {
public:
    // Overlaps smaller than this do not count as penetration: they are the
    // rounding left by placing a box exactly on a face.
    static constexpr float OVERLAP_TOLERANCE = 1e-3f;
    // Boxes this close along one axis (and overlapping along the other two)
    // are in contact, so resting bodies keep their contacts.
    static constexpr float CONTACT_OFFSET = 0.01f;
    static constexpr int AXIS_ORDER[3] = {1, 0, 2};

    static float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    // Per axis, how far the boxes' intervals overlap; negative is the gap between them.
    static Vec3 Penetration(const Bounds& a, const Bounds& b) {
        return {std::min(a.max.x - b.min.x, b.max.x - a.min.x), std::min(a.max.y - b.min.y, b.max.y - a.min.y),
                std::min(a.max.z - b.min.z, b.max.z - a.min.z)};
    }
    // The axis of least overlap (largest gap), ties broken in AXIS_ORDER.
    static int LeastAxis(Vec3 p) {
        int best = AXIS_ORDER[0];
        for (int axis : AXIS_ORDER)
            if (Axis(p, axis) < Axis(p, best)) best = axis;
        return best;
    }
    // True when the boxes overlap by more than the tolerance along every axis.
    static bool Penetrates(const Bounds& a, const Bounds& b) {
        const Vec3 p = Penetration(a, b);
        return p.x > OVERLAP_TOLERANCE && p.y > OVERLAP_TOLERANCE && p.z > OVERLAP_TOLERANCE;
    }
    // True when the boxes share volume (triggers).
    static bool Overlaps(const Bounds& a, const Bounds& b) {
        const Vec3 p = Penetration(a, b);
        return p.x > 0 && p.y > 0 && p.z > 0;
    }
    // True when `self` touches `other` face to face (within CONTACT_OFFSET) or
    // penetrates it; `normal` then points from `other` towards `self`.
    static bool Touches(const Bounds& self, const Bounds& other, Vec3& normal) {
        const Vec3 p = Penetration(self, other);
        const int axis = LeastAxis(p);
        if (Axis(p, axis) < -CONTACT_OFFSET) return false;
        // Only a face counts: boxes meeting at an edge (the seam between two
        // floor pieces under a body's front face) are not in contact.
        for (int otherAxis = 0; otherAxis < 3; ++otherAxis)
            if (otherAxis != axis && Axis(p, otherAxis) <= OVERLAP_TOLERANCE) return false;
        normal = {};
        Axis(normal, axis) = Side(self, other, axis);
        return true;
    }
    // The direction (+1 or -1) that separates `self` from `other` along `axis`.
    static float Side(const Bounds& self, const Bounds& other, int axis) {
        return Axis(self.center(), axis) >= Axis(other.center(), axis) ? 1.0f : -1.0f;
    }
};

}  // namespace prism
