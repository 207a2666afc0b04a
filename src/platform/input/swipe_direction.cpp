/*
 * Sorts a movement into one of eight directions by comparing slopes, and converts directions to
 * and from names and unit vectors. The conversions share one table, which is indexed by the enum
 * value for lookups and searched in order when parsing a name.
 */
#include "platform/input/swipe_direction.hpp"

#include <array>
#include <cmath>

namespace prism {
namespace {

struct DirectionInfo {
    SwipeDirection direction;
    std::string_view name;
    int sector;  // counter-clockwise from +x in steps of 45 degrees
};

// The rows must stay in the order of the enumerators, because Info uses the enum value as the
// index.
constexpr std::array<DirectionInfo, 8> DIRECTIONS = {{
    {SwipeDirection::Left, "left", 4},
    {SwipeDirection::Right, "right", 0},
    {SwipeDirection::Up, "up", 2},
    {SwipeDirection::Down, "down", 6},
    {SwipeDirection::UpLeft, "upleft", 3},
    {SwipeDirection::UpRight, "upright", 1},
    {SwipeDirection::DownLeft, "downleft", 5},
    {SwipeDirection::DownRight, "downright", 7},
}};

const DirectionInfo& Info(SwipeDirection d) { return DIRECTIONS.at(std::size_t(d)); }

}  // namespace

SwipeDirection ClassifySwipe(Vec2 movement) {
    // tan(22.5 degrees): the slope of the sector edges next to the axes.
    constexpr double EDGE_SLOPE = 0.41421356237309503;
    const double ax = std::abs(double(movement.x)), ay = std::abs(double(movement.y));
    // Without this, both slope tests would compare 0 < 0 and the zero movement would fall through
    // to DownLeft.
    if (ax == 0 && ay == 0) return SwipeDirection::Right;
    // (100, 30) is Right because 30 < 41.4; (100, 50) fails this test and the next, so it is
    // UpRight.
    if (ay < ax * EDGE_SLOPE) return movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    if (ax < ay * EDGE_SLOPE) return movement.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    if (movement.y > 0) return movement.x > 0 ? SwipeDirection::UpRight : SwipeDirection::UpLeft;
    return movement.x > 0 ? SwipeDirection::DownRight : SwipeDirection::DownLeft;
}

std::string_view SwipeDirectionName(SwipeDirection direction) { return Info(direction).name; }

std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name) {
    for (const auto& d : DIRECTIONS)
        if (d.name == name) return d.direction;
    return std::nullopt;
}

Vec2 SwipeDirectionVector(SwipeDirection direction) {
    // UpLeft has sector 3, so 135 degrees and about (-0.71, 0.71).
    const double radians = Info(direction).sector * 3.14159265358979323846 / 4.0;
    return {float(std::cos(radians)), float(std::sin(radians))};
}

}  // namespace prism
