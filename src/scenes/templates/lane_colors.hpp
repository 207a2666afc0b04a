#pragma once
// The three lanes' colours, left to right: the runner takes its lane's
// colour, the items are tinted with them and each lane's strip on the road
// shows it, so the road itself tells which lane is which.
#include <array>

#include "platform/core/math.hpp"

namespace prism {

inline constexpr std::array<Color, 3> LANE_COLORS = {
    Color(0.90f, 0.22f, 0.20f),  // red
    Color(1.00f, 0.80f, 0.15f),  // yellow
    Color(0.20f, 0.45f, 0.95f),  // blue
};

}  // namespace prism
