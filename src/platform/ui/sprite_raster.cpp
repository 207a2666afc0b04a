/*
 * Turns an inside test into a square RGBA texture, with coverage in alpha and brightness in the
 * colour channels. The rounded-square tests are ready-made shapes in the same texel coordinates.
 */
#include "platform/ui/sprite_raster.hpp"

#include <algorithm>
#include <cmath>

namespace prism {
namespace {

constexpr int SUPERSAMPLES = 4;  // per axis, for soft edges

}  // namespace

std::shared_ptr<const Texture> RasterizeSprite(int side, const SpriteInside& inside, const SpriteShade& shade) {
    Bitmap image(side, side, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Counts the sample points that fall inside the shape, 16 per texel, at offsets 0.125,
            // 0.375, 0.625 and 0.875 on each axis. With 8 hits the alpha is 8 * 255 / 16 = 127.
            int hits = 0;
            for (int sy = 0; sy < SUPERSAMPLES; ++sy)
                for (int sx = 0; sx < SUPERSAMPLES; ++sx)
                    hits += inside(float(x) + (float(sx) + 0.5f) / SUPERSAMPLES,
                                   float(y) + (float(sy) + 0.5f) / SUPERSAMPLES);
            const float level = shade ? std::clamp(shade(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f) : 1.0f;
            const auto grey = uint8_t(std::lround(level * 255));
            uint8_t* p = image.Pixel(x, y);
            p[0] = p[1] = p[2] = grey;
            p[3] = uint8_t(hits * 255 / (SUPERSAMPLES * SUPERSAMPLES));
        }
    return std::make_shared<const Texture>(std::move(image));
}

bool InRoundedSquare(float x, float y, float side, float radius) {
    // Distance past the corner circle's centre, 0 along the straight part. For side 64 and radius
    // 16, the point (4, 4) gives 12 and 12; 288 exceeds 256, so it is outside.
    const float dx = std::max({radius - x, x - (side - radius), 0.0f});
    const float dy = std::max({radius - y, y - (side - radius), 0.0f});
    return x >= 0 && y >= 0 && x <= side && y <= side && dx * dx + dy * dy <= radius * radius;
}

bool InRoundedSquareFrame(float x, float y, float side, float radius, float width) {
    if (!InRoundedSquare(x, y, side, radius)) return false;
    return !InRoundedSquare(x - width, y - width, side - 2 * width, std::max(radius - width, 0.0f));
}

}  // namespace prism
