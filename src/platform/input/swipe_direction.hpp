#pragma once
// The eight directions a swipe can take, each owning a 45-degree sector
// centred on it (right is -22.5..22.5 degrees from the positive x axis, up is
// 67.5..112.5, and so on; y points up). A movement exactly on a sector edge
// counts as the diagonal.
#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace prism {

enum class SwipeDirection { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

// The direction of a movement; the zero movement gives Right.
SwipeDirection ClassifySwipe(Vec2 movement);
// "left", "right", "up", "down", "upleft", "upright", "downleft", "downright".
std::string_view SwipeDirectionName(SwipeDirection direction);
std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name);
// A unit vector at the centre of the direction's sector.
Vec2 SwipeDirectionVector(SwipeDirection direction);

}  // namespace prism
