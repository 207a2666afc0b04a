/*
 * Computes each easing curve by a closed formula after Evaluate has settled the ends, so the
 * formulas see only t strictly between 0 and 1.
 */
#include "platform/anim/ease.hpp"

#include <cmath>

#include "platform/core/math.hpp"

namespace prism {
namespace {
constexpr float BACK = 1.70158f;

// Four arcs of one parabola, each shifted so that it meets its neighbour at 1: at t = 1/d the
// first gives 1 and the second 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
        case Ease::InSine: return 1 - std::cos(t * PI * 0.5f);
        case Ease::OutSine: return std::sin(t * PI * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(PI * t));
        // Leaves the 0..1 range: at t = 0.5 this gives about -0.088, and OutBack about 1.088.
        case Ease::InBack: return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: { float u = t - 1; return u * u * ((BACK + 1) * u + BACK) + 1; }
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace prism
