#pragma once
// Moves its object from `start` toward `end` (world positions), covering the
// fraction `speed` of the remaining way per second: fast at first, slowing as
// it nears `end`. The movement ends once a frame's step would be shorter than
// `stopDistance` — short of `end` — and then the object is destroyed when
// `autoDestroy` is on. A frame in which game time stands still (the game is
// paused) neither moves it nor ends the movement.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class TweenObject : public Component {
public:
    bool autoDestroy = true;
    Vec3 start = Vec3::zero();
    Vec3 end = Vec3::zero();
    float speed = 1;
    float stopDistance = 0.1f;

    bool InTween() const { return inTween; }
    // Sets both positions, then StartTween().
    void StartTween(Vec3 startPosition, Vec3 endPosition);
    // Makes the object active, puts it at `start` and starts moving.
    void StartTween();
    // Stops where it is.
    void StopTween() { inTween = false; }

    void Update() override;

private:
    bool inTween = false;
};

}  // namespace prism
