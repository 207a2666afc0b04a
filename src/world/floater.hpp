#pragma once
// An object that glides back and forth between where it stood when it was
// enabled and that point plus `endPositionOffset`, one leg per `duration`
// seconds (no movement when `duration` is 0 or less).
#include "platform/anim/tween.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class Floater : public Component {
public:
    Vec3 endPositionOffset = Vec3::zero();
    float duration = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeStartPosition();

    Vec3 startPosition = Vec3::zero();
    Vec3 endPosition = Vec3::zero();
    bool isReverse = false;
    bool animating = false;
    // The running leg; its completion calls back into this component.
    Tween leg;
};

}  // namespace prism
