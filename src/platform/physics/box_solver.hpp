#pragma once
// Moves the solid boxes of one body among fixed obstacle boxes: first out of
// any obstacle it was placed in, then along its displacement one axis at a
// time (y, then x, then z), stopping at the first face in the way. Sweeping
// each axis on its own keeps fast bodies from passing through thin boxes and
// keeps a body running along a floor from catching on the floor's seams.
// Defined here, inline: the sim's autoplay runs them for one box millions of
// times a minute.
#include <span>

#include "platform/physics/bounds.hpp"
#include "platform/physics/box_geometry.hpp"

namespace prism {

class BoxSolver {
public:
    // Passes over the obstacles when pushing a body out; a push out of one
    // box can push it into a neighbour.
    static constexpr int MAX_RESOLVE_PASSES = 4;

    // Pushes `boxes` out of every obstacle they penetrate, each time along the
    // axis of least penetration, and cancels the velocity into that obstacle.
    // Returns the total push.
    static Vec3 ResolveOverlaps(std::span<Bounds> boxes, std::span<const Bounds> obstacles, Vec3& velocity);

    // Moves `boxes` by `displacement` as far as the obstacles allow; each axis
    // that is stopped has its velocity cancelled. Returns the movement made.
    static Vec3 Sweep(std::span<Bounds> boxes, std::span<const Bounds> obstacles, Vec3 displacement,
                      Vec3& velocity);
    // The same along one axis only (0 x, 1 y, 2 z): a displacement with no
    // other component. Returns the distance moved.
    static float SweepAlong(std::span<Bounds> boxes, std::span<const Bounds> obstacles, int axis, float distance,
                            Vec3& velocity);

private:
    static float SweepAxis(std::span<const Bounds> boxes, std::span<const Bounds> obstacles, int axis,
                           float distance);
    static void Shift(std::span<Bounds> boxes, Vec3 delta);
};

inline void BoxSolver::Shift(std::span<Bounds> boxes, Vec3 delta) {
    for (Bounds& b : boxes) b.Translate(delta);
}

inline Vec3 BoxSolver::ResolveOverlaps(std::span<Bounds> boxes, std::span<const Bounds> obstacles,
                                       Vec3& velocity) {
    Vec3 total;
    for (int pass = 0; pass < MAX_RESOLVE_PASSES; ++pass) {
        bool pushed = false;
        for (const Bounds& obstacle : obstacles) {
            for (const Bounds& box : boxes) {
                if (!BoxGeometry::Penetrates(box, obstacle)) continue;
                Vec3 p = BoxGeometry::Penetration(box, obstacle);
                int axis = BoxGeometry::LeastAxis(p);
                float side = BoxGeometry::Side(box, obstacle, axis);
                Vec3 push;
                BoxGeometry::Axis(push, axis) = side * BoxGeometry::Axis(p, axis);
                Shift(boxes, push);
                total += push;
                float& v = BoxGeometry::Axis(velocity, axis);
                if (v * side < 0) v = 0;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return total;
}

inline float BoxSolver::SweepAxis(std::span<const Bounds> boxes, std::span<const Bounds> obstacles, int axis,
                                  float distance) {
    float allowed = distance;
    for (const Bounds& box : boxes) {
        for (const Bounds& obstacle : obstacles) {
            Vec3 p = BoxGeometry::Penetration(box, obstacle);
            bool facing = true;
            for (int other = 0; other < 3; ++other)
                if (other != axis && BoxGeometry::Axis(p, other) <= BoxGeometry::OVERLAP_TOLERANCE) facing = false;
            if (!facing) continue;
            // The gap ahead of the box; a small negative gap is a box resting
            // on the face (rounding), which stops it exactly at the face.
            float gap = distance > 0 ? BoxGeometry::Axis(obstacle.min, axis) - BoxGeometry::Axis(box.max, axis)
                                     : BoxGeometry::Axis(box.min, axis) - BoxGeometry::Axis(obstacle.max, axis);
            if (gap < -BoxGeometry::OVERLAP_TOLERANCE) continue;  // behind the box or already passed
            if (distance > 0 && gap < allowed) allowed = gap;
            if (distance < 0 && -gap > allowed) allowed = -gap;
        }
    }
    return allowed;
}

inline float BoxSolver::SweepAlong(std::span<Bounds> boxes, std::span<const Bounds> obstacles, int axis,
                                   float distance, Vec3& velocity) {
    if (distance == 0) return 0;
    float got = SweepAxis(boxes, obstacles, axis, distance);
    if (got != distance) BoxGeometry::Axis(velocity, axis) = 0;
    Vec3 step;
    BoxGeometry::Axis(step, axis) = got;
    Shift(boxes, step);
    return got;
}

inline Vec3 BoxSolver::Sweep(std::span<Bounds> boxes, std::span<const Bounds> obstacles, Vec3 displacement,
                             Vec3& velocity) {
    Vec3 moved;
    for (int axis : BoxGeometry::AXIS_ORDER) {
        Vec3 step;
        BoxGeometry::Axis(step, axis) =
            SweepAlong(boxes, obstacles, axis, BoxGeometry::Axis(displacement, axis), velocity);
        moved += step;
    }
    return moved;
}

}  // namespace prism
