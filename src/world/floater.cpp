/*
 * Runs one position tween at a time between two points; each completion flips the direction and
 * lets the next Update start the leg back.
 */
#include "world/floater.hpp"

#include "platform/anim/tweens.hpp"
#include "platform/core/transform.hpp"

namespace prism {

void Floater::TakeStartPosition() {
    startPosition = transform().position();
    endPosition = startPosition + endPositionOffset;
}

void Floater::OnEnable() { TakeStartPosition(); }

void Floater::Start() { TakeStartPosition(); }

void Floater::Update() {
    // Without the `animating` test, each frame would start another leg on top of the running one.
    if (animating || duration <= 0) return;
    animating = true;
    leg = TweenPosition(transform(), isReverse ? startPosition : endPosition, duration).OnComplete([this] {
        isReverse = !isReverse;
        animating = false;
    });
}

// The leg tweens the object, which may outlive this component.
void Floater::OnDestroy() { leg.Kill(); }

}  // namespace prism
