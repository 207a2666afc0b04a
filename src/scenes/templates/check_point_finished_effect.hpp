#pragma once
// The effect shown at the finish of a checkpoint level: gems in the three
// lane colours circling the player in two rings turning opposite ways. It is
// made inactive; the level moves it to the player and shows it.
#include <array>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

inline constexpr const char* CHECK_POINT_FINISHED_EFFECT_NAME = "CheckPointFinishedEffect";

GameObject& BuildCheckPointFinishedEffect(const std::array<Color, 3>& laneColors);

}  // namespace prism
