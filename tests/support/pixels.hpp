#pragma once
// Reading drawn frames: colours around a pixel, and the luminance and
// contrast ratio a reader's eye goes by (WCAG 2's definitions).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/render/bitmap.hpp"

namespace prism {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float DistanceTo(Rgb o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

inline Rgb PixelAt(const Bitmap& image, int x, int y) {
    const uint8_t* p = image.Pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255};
}

// The mean colour of the 5x5 pixels around (x, y), 0..1, rows from the top.
inline Rgb At(const Bitmap& image, int x, int y) {
    Rgb sum;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgb p = PixelAt(image, x + dx, y + dy);
            sum.r += p.r / 25;
            sum.g += p.g / 25;
            sum.b += p.b / 25;
        }
    return sum;
}

// The relative luminance of an sRGB colour.
inline float RelativeLuminance(Rgb c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
inline float RelativeLuminance(const uint8_t* p) {
    return RelativeLuminance(Rgb{float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255});
}

// From 1 (the same) to 21 (black on white); 4.5 is what small text needs.
inline float ContrastRatio(float luminanceA, float luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05f) / (std::min(luminanceA, luminanceB) + 0.05f);
}

inline float Median(std::vector<float> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace prism
