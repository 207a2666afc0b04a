/*
 * Moves its object part of the remaining way towards the target plus a stored offset in each
 * physics step.
 */
#include "player/camera_follow.hpp"

#include "platform/core/time.hpp"

namespace prism {

void CameraFollow::StartFollow(Transform& followed) {
    offset = transform().position() - followed.position();
    target = &followed.gameObject();
}

void CameraFollow::FixedUpdate() {
    GameObject* followed = target.Get();
    // Without a target `smoothing` does not recover either.
    if (!followed) return;
    const float dt = Time::deltaTime();
    smoothing = Lerp(smoothing, targetSmooth, dt * smoothingSpeed);
    const Vec3 desired = followed->transform().position() + offset;
    // At a rate of 30 and a step of 0.02 s this covers 0.6 of the remaining distance; the clamp
    // keeps a long step from overshooting.
    transform().SetPosition(Vec3::Lerp(transform().position(), desired, Clamp01(smoothing * dt)));
}

}  // namespace prism
