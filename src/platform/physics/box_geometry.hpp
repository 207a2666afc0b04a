#pragma once
// Box-against-box measures shared by the solver and the contact finder. Axes
// are numbered 1 (y), 0 (x), 2 (z) in the order ties are broken: a body
// resting on a floor and touching it along another axis by the same amount
// counts as standing, never as hitting a side.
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
    static Vec3 Penetration(const Bounds& a, const Bounds& b);
    // The axis of least overlap (largest gap), ties broken in AXIS_ORDER.
    static int LeastAxis(Vec3 penetration);
    // True when the boxes overlap by more than the tolerance along every axis.
    static bool Penetrates(const Bounds& a, const Bounds& b);
    // True when the boxes share volume (triggers).
    static bool Overlaps(const Bounds& a, const Bounds& b);
    // True when `self` touches `other` face to face (within CONTACT_OFFSET) or
    // penetrates it; `normal` then points from `other` towards `self`.
    static bool Touches(const Bounds& self, const Bounds& other, Vec3& normal);
    // The direction (+1 or -1) that separates `self` from `other` along `axis`.
    static float Side(const Bounds& self, const Bounds& other, int axis);
};

}  // namespace prism
