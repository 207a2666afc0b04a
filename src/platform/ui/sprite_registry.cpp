#include "platform/ui/sprite_registry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/math.hpp"
#include "platform/ui/icon_shapes.hpp"
#include "platform/ui/sprite_raster.hpp"

namespace prism {
namespace {

constexpr int SIDE = 64;
constexpr float CORNER_RADIUS = 16;

std::shared_ptr<const Texture> Draw(const SpriteInside& inside, const SpriteShade& shade = nullptr) {
    return RasterizeSprite(SIDE, inside, shade);
}

bool InRoundedRect(float x, float y) { return InRoundedSquare(x, y, SIDE, CORNER_RADIUS); }

constexpr float FRAME_WIDTH = 6;

bool InRoundedFrame(float x, float y) { return InRoundedSquareFrame(x, y, SIDE, CORNER_RADIUS, FRAME_WIDTH); }

// A padlock: a shackle (half a ring) over a body with a keyhole.
constexpr float LOCK_BODY_TOP = 28, LOCK_BODY_BOTTOM = 60, LOCK_BODY_HALF = 22, LOCK_BODY_ROUND = 6;
constexpr float LOCK_SHACKLE_OUTER = 15, LOCK_SHACKLE_INNER = 9;

bool InLock(float x, float y) {
    const float c = SIDE / 2.0f, dx = x - c;
    if (y >= LOCK_BODY_TOP && y <= LOCK_BODY_BOTTOM && std::abs(dx) <= LOCK_BODY_HALF) {
        // The keyhole: a round head over a slot.
        const float hy = y - 40;
        if (dx * dx + hy * hy <= 16 || (std::abs(dx) <= 2 && y >= 40 && y <= 50)) return false;
        const float ox = std::max(std::abs(dx) - (LOCK_BODY_HALF - LOCK_BODY_ROUND), 0.0f);
        const float oy = std::max({LOCK_BODY_TOP + LOCK_BODY_ROUND - y, y - (LOCK_BODY_BOTTOM - LOCK_BODY_ROUND), 0.0f});
        return ox * ox + oy * oy <= LOCK_BODY_ROUND * LOCK_BODY_ROUND;
    }
    // The shackle: a ring's upper half centred on the body's top, with straight legs down into it.
    const float sy = LOCK_BODY_TOP - 6;
    const float ay = std::min(y - sy, 0.0f), d2 = dx * dx + ay * ay;
    return y < LOCK_BODY_TOP && y >= sy - LOCK_SHACKLE_OUTER && d2 <= LOCK_SHACKLE_OUTER * LOCK_SHACKLE_OUTER &&
           d2 >= LOCK_SHACKLE_INNER * LOCK_SHACKLE_INNER;
}

bool InCircle(float x, float y) {
    const float h = SIDE / 2.0f, dx = x - h, dy = y - h;
    return dx * dx + dy * dy <= h * h;
}

// Pointing up, its base along the bottom.
bool InTriangle(float x, float y) {
    constexpr float top = 4, bottom = SIDE - 6, half = SIDE / 2.0f - 3;
    if (y < top || y > bottom) return false;
    return std::abs(x - SIDE / 2.0f) <= half * (y - top) / (bottom - top);
}

bool InSquare(float x, float y) {
    constexpr float inset = 6.5f;  // off the texel grid, so its edges come out soft too
    return x >= inset && x <= SIDE - inset && y >= inset && y <= SIDE - inset;
}

// A cut gem seen from the front: a crown (the top fifth, wide) over a
// pavilion narrowing to the point at the bottom.
constexpr float GEM_TOP = 10, GEM_GIRDLE = 24, GEM_POINT = 58;
constexpr float GEM_CROWN_HALF = 18, GEM_GIRDLE_HALF = 30;

bool InDiamond(float x, float y) {
    const float dx = std::abs(x - SIDE / 2.0f);
    if (y < GEM_TOP || y > GEM_POINT) return false;
    if (y < GEM_GIRDLE)
        return dx <= GEM_CROWN_HALF + (GEM_GIRDLE_HALF - GEM_CROWN_HALF) * (y - GEM_TOP) / (GEM_GIRDLE - GEM_TOP);
    return dx <= GEM_GIRDLE_HALF * (GEM_POINT - y) / (GEM_POINT - GEM_GIRDLE);
}

// Lighter crown, facets of the pavilion alternating in brightness.
float DiamondShade(float x, float y) {
    if (y < GEM_GIRDLE) return std::abs(x - SIDE / 2.0f) < GEM_CROWN_HALF * 0.6f ? 1.0f : 0.9f;
    const float dx = x - SIDE / 2.0f;
    const float facet = dx / (GEM_GIRDLE_HALF * (GEM_POINT - y) / (GEM_POINT - GEM_GIRDLE) + 1e-3f);
    return facet < -0.35f ? 0.72f : facet > 0.35f ? 0.62f : 0.82f;
}

bool InStar(float x, float y) {
    // Inside when on the inner side of the edges of the star's outline, which
    // is tested as a polygon by the even-odd rule.
    static const std::array<Vec2, 10> points = [] {
        std::array<Vec2, 10> p{};
        const float outer = SIDE / 2.0f - 1, inner = outer * 0.42f, c = SIDE / 2.0f, drop = 3;
        for (int i = 0; i < 10; ++i) {
            const float a = (-90.0f + 36.0f * float(i)) * DEG2RAD, r = i % 2 ? inner : outer;
            p[std::size_t(i)] = {c + r * std::cos(a), c + drop + r * std::sin(a)};
        }
        return p;
    }();
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

SpriteRegistry& SpriteRegistry::Shared() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::AddBuiltIns() {
    builtInsMade_ = true;
    sprites_.try_emplace(ROUNDED_RECT, Sprite{Draw(InRoundedRect), CORNER_RADIUS});
    sprites_.try_emplace(CIRCLE, Sprite{Draw(InCircle), 0});
    sprites_.try_emplace(TRIANGLE, Sprite{Draw(InTriangle), 0});
    sprites_.try_emplace(SQUARE, Sprite{Draw(InSquare), 0});
    sprites_.try_emplace(DIAMOND, Sprite{Draw(InDiamond, DiamondShade), 0});
    sprites_.try_emplace(STAR, Sprite{Draw(InStar), 0});
    sprites_.try_emplace(ROUNDED_FRAME, Sprite{Draw(InRoundedFrame), CORNER_RADIUS});
    sprites_.try_emplace(LOCK, Sprite{Draw(InLock), 0});
    for (const IconShape& icon : ICON_SHAPES)
        sprites_.try_emplace(icon.sprite, Sprite{RasterizeSprite(ICON_SIDE, icon.inside), 0});
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    if (!builtInsMade_) AddBuiltIns();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteRegistry::Register(std::string name, std::shared_ptr<const Texture> texture, float border) {
    if (name.empty()) throw std::invalid_argument("a sprite needs a name");
    if (!texture) throw std::invalid_argument("sprite \"" + name + "\" has no texture");
    if (!(border >= 0) || border * 2 > float(std::min(texture->width(), texture->height())))
        throw std::invalid_argument("sprite \"" + name + "\": border " + std::to_string(border) +
                                    " does not fit its " + std::to_string(texture->width()) + "x" +
                                    std::to_string(texture->height()) + " texture");
    if (!builtInsMade_) AddBuiltIns();
    sprites_.insert_or_assign(std::move(name), Sprite{std::move(texture), border});
}

}  // namespace prism
