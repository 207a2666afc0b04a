#pragma once
// Moves the solid boxes of one body among fixed obstacle boxes: first out of
// any obstacle it was placed in, then along its displacement one axis at a
// time (y, then x, then z), stopping at the first face in the way. Sweeping
// each axis on its own keeps fast bodies from passing through thin boxes and
// keeps a body running along a floor from catching on the floor's seams.
#include <span>

#include "platform/physics/bounds.hpp"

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

private:
    static float SweepAxis(std::span<const Bounds> boxes, std::span<const Bounds> obstacles, int axis,
                           float distance);
    static void Shift(std::span<Bounds> boxes, Vec3 delta);
};

}  // namespace prism
