#pragma once
// A rectangle in screen pixels: origin at the top left, y growing downwards.
#include <algorithm>

#include "platform/core/math.hpp"

namespace prism {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const UiRect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // The overlap of two rectangles; zero-sized when they do not overlap.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace prism
