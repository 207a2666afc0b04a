/*
 * Blends two colours by converting both to hue, saturation and value, interpolating there and
 * converting back.
 */
#include "player/lane_color_blend.hpp"

#include <algorithm>
#include <cmath>

namespace prism {
namespace {

struct Hsv {
    float h = 0, s = 0, v = 0;  // h in turns, 0..1
};

Hsv ToHsv(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    Hsv out{0, hi > 0 ? d / hi : 0, hi};
    // Greys, black included, stop here with hue 0, which also avoids dividing by zero below.
    if (d <= 0) return out;
    float h = 0;
    if (hi == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (hi == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    // Subtracting the floor wraps a negative hue: (1, 0, 0.5) gives -0.5 / 6, stored as about
    // 0.917.
    out.h = h / 6 - std::floor(h / 6);
    return out;
}

Color FromHsv(Hsv x, float a) {
    const float h = (x.h - std::floor(x.h)) * 6;
    const float c = x.v * x.s;
    const float m = x.v - c;
    const float k = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (int(h) % 6) {
        case 0: r = c, g = k; break;
        case 1: r = k, g = c; break;
        case 2: g = c, b = k; break;
        case 3: g = k, b = c; break;
        case 4: r = k, b = c; break;
        default: r = c, b = k; break;
    }
    return {r + m, g + m, b + m, a};
}

}  // namespace

Color BlendLaneColor(Color from, Color to, float t) {
    const Hsv p = ToHsv(from), q = ToHsv(to);
    // A grey end has no hue of its own: it takes the other end's.
    const float ph = p.s > 0 ? p.h : q.h, qh = q.s > 0 ? q.h : p.h;
    // From hue 0.9 to 0.1 the difference of -0.8 becomes 0.2; halfway is then 1.0, which FromHsv
    // wraps to 0.
    float dh = qh - ph;
    if (dh > 0.5f) dh -= 1;
    if (dh < -0.5f) dh += 1;
    const Hsv mid{ph + dh * t, p.s + (q.s - p.s) * t, p.v + (q.v - p.v) * t};
    return FromHsv(mid, from.a + (to.a - from.a) * t);
}

}  // namespace prism
