/*
 * The engine's three update callbacks all lead to Move, and updateType picks the one that counts.
 */
#include "world/moving_game_item.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace prism {

void MovingGameItem::FixedUpdate() {
    if (updateType == UpdateType::PhysicsStep) Move();
}

void MovingGameItem::Update() {
    if (updateType == UpdateType::EveryFrame) Move();
}

void MovingGameItem::LateUpdate() {
    if (updateType == UpdateType::AfterFrame) Move();
}

void MovingGameItem::Move() {
    const float dt = Time::deltaTime();
    timer += dt;
    // The stop is tested before the start, so a positive stop time at or below startMovingTime
    // means no movement.
    if (stopMovingTime > 0 && timer >= stopMovingTime) {
        SetEnabled(false);
        return;
    }
    if (timer < startMovingTime) return;
    transform().Translate(speed * dt);
}

}  // namespace prism
