#pragma once
// Keeps its object at a fixed offset from a target, catching up smoothly in
// every physics step. The catch-up rate can be knocked down (the player does
// so at each take-off) and recovers towards `targetSmooth` on its own.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class CameraFollow : public Component {
public:
    // What is followed; nothing happens while it is null.
    Ref<GameObject> target;
    // The catch-up rate that `smoothing` returns to (per second).
    float targetSmooth = 30;
    // The current catch-up rate (per second).
    float smoothing = 30;
    // How fast `smoothing` returns to `targetSmooth` (per second).
    float smoothingSpeed = 0.3f;

    // Fixes the offset from `followed` as it is now, then follows it.
    void StartFollow(Transform& followed);

    void FixedUpdate() override;

private:
    Vec3 offset = Vec3::zero();
};

}  // namespace prism
