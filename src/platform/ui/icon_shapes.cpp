#include "platform/ui/icon_shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"

namespace prism {
namespace {

constexpr float C = ICON_SIDE / 2.0f;

float Distance(float x, float y, float ax, float ay) { return std::hypot(x - ax, y - ay); }

// Distance to the segment a-b, for strokes with round ends.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Distance(x, y, ax + t * dx, ay + t * dy);
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// Even-odd rule over the polygon's edges.
template <std::size_t N>
bool InPolygon(float x, float y, const std::array<Vec2, N>& points) {
    bool in = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2 a = points[i], b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Degrees clockwise from the right, 0..360, of the point around the centre (y down).
float AngleAround(float x, float y, float cx, float cy) {
    const float a = std::atan2(y - cy, x - cx) * RAD2DEG;
    return a < 0 ? a + 360 : a;
}

bool InHouse(float x, float y) {
    static constexpr std::array<Vec2, 3> roof{{{C, 6}, {60, 32}, {4, 32}}};
    const bool body = InBox(x, y, 13, 30, 51, 58);
    const bool door = InBox(x, y, 27, 40, 37, 58);
    return InPolygon(x, y, roof) || (body && !door);
}

// A ring open at the top right, its end an arrowhead turning clockwise.
bool InReplay(float x, float y) {
    const float d = Distance(x, y, C, C + 2), a = AngleAround(x, y, C, C + 2);
    const bool ring = d >= 15 && d <= 23 && !(a > 285 && a < 345);
    static constexpr std::array<Vec2, 3> head{{{38, 2}, {56, 16}, {36, 26}}};
    return ring || InPolygon(x, y, head);
}

// Three bars of a podium, the winner's in the middle.
bool InRank(float x, float y) {
    // Off the texel grid, so the bars' edges come out soft too.
    return InBox(x, y, 4.5f, 34.5f, 21.5f, 57.5f) || InBox(x, y, 23.5f, 12.5f, 40.5f, 57.5f) ||
           InBox(x, y, 42.5f, 26.5f, 59.5f, 57.5f);
}

bool InShare(float x, float y) {
    constexpr float lx = 15, ly = C, tx = 48, ty = 14, bx = 48, by = 50;
    if (Distance(x, y, lx, ly) <= 9 || Distance(x, y, tx, ty) <= 9 || Distance(x, y, bx, by) <= 9) return true;
    return SegmentDistance(x, y, lx, ly, tx, ty) <= 3 || SegmentDistance(x, y, lx, ly, bx, by) <= 3;
}

// Eight teeth round a ring with a hole.
bool InGear(float x, float y) {
    const float d = Distance(x, y, C, C);
    if (d < 9) return false;
    if (d <= 21) return true;
    const float phase = std::fmod(AngleAround(x, y, C, C) + 22.5f / 2, 45.0f);
    return d <= 29 && phase < 22.5f;
}

// A speaker with two sound waves.
bool InSound(float x, float y) {
    static constexpr std::array<Vec2, 6> cone{{{4, 23}, {15, 23}, {30, 9}, {30, 55}, {15, 41}, {4, 41}}};
    if (InPolygon(x, y, cone)) return true;
    const float d = Distance(x, y, 28, C), a = AngleAround(x, y, 28, C);
    const bool right = a < 50 || a > 310;
    return right && x > 34 && ((d >= 12 && d <= 17) || (d >= 23 && d <= 28));
}

// Two beamed notes.
bool InMusic(float x, float y) {
    const auto head = [&](float cx, float cy) {
        const float dx = (x - cx) / 9, dy = (y - cy) / 7;
        return dx * dx + dy * dy <= 1;
    };
    if (head(17, 50) || head(47, 44)) return true;
    if (InBox(x, y, 21, 12, 26, 50) || InBox(x, y, 51, 6, 56, 44)) return true;
    static constexpr std::array<Vec2, 4> beam{{{21, 12}, {56, 6}, {56, 15}, {21, 21}}};
    return InPolygon(x, y, beam);
}

bool InPause(float x, float y) {
    return InBox(x, y, 14.5f, 8.5f, 27.5f, 55.5f) || InBox(x, y, 36.5f, 8.5f, 49.5f, 55.5f);
}

// A triangle pointing right, its weight at the middle.
bool InPlay(float x, float y) {
    static constexpr std::array<Vec2, 3> points{{{17.5f, 8.5f}, {54.5f, C}, {17.5f, 55.5f}}};
    return InPolygon(x, y, points);
}

// Two crossed strokes.
bool InClose(float x, float y) {
    return SegmentDistance(x, y, 14, 14, 50, 50) <= 5.5f || SegmentDistance(x, y, 50, 14, 14, 50) <= 5.5f;
}

}  // namespace

const std::array<IconShape, 10> ICON_SHAPES = {{
    {"IconHome", InHouse},
    {"IconReplay", InReplay},
    {"IconRank", InRank},
    {"IconShare", InShare},
    {"IconSettings", InGear},
    {"IconSound", InSound},
    {"IconMusic", InMusic},
    {"IconPause", InPause},
    {"IconClose", InClose},
    {"IconPlay", InPlay},
}};

}  // namespace prism
