#pragma once
// Easing curves: map a tween's progress t in 0..1 to the fraction of the way
// covered. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// finished tween lands on its end value. Tweens use OutQuad unless told
// otherwise (fast start, gentle arrival).
namespace prism {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack,
    OutBounce,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace prism
