#include "ui_helpers/tween_object.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace prism {

void TweenObject::StartTween(Vec3 startPosition, Vec3 endPosition) {
    start = startPosition;
    end = endPosition;
    StartTween();
}

void TweenObject::StartTween() {
    gameObject().SetActive(true);
    transform().SetPosition(start);
    inTween = true;
}

void TweenObject::Update() {
    if (!inTween) return;
    const float dt = Time::deltaTime();
    // Without this a pause (time scale 0) would make the step 0 and end the
    // movement, destroying the object mid-flight.
    if (dt <= 0) return;
    const Vec3 current = transform().position();
    const Vec3 next = Vec3::Lerp(current, end, dt * speed);
    if (Vec3::Distance(current, next) < stopDistance) {
        inTween = false;
        if (autoDestroy) Destroy(gameObject());
        return;
    }
    transform().SetPosition(next);
}

}  // namespace prism
