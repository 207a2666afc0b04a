#pragma once
// An object that moves at a constant velocity from `startMovingTime` seconds
// on and switches itself off at `stopMovingTime` (never when that is 0 or
// less). Its clock is never reset: an object reused from a pool keeps its
// count, and a component that switched itself off stays off until enabled.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class MovingGameItem : public Component {
public:
    enum class UpdateType : int32_t { PhysicsStep = 0, EveryFrame = 1, AfterFrame = 2 };

    // World units per second.
    Vec3 speed = Vec3::zero();
    float startMovingTime = 0;
    float stopMovingTime = 0;
    UpdateType updateType = UpdateType::PhysicsStep;

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Move();

    float timer = 0;
};

}  // namespace prism
