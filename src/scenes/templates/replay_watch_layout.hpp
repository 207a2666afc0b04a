#pragma once
// The controls of a watched run, at the top left under the HUD's pause
// button's row: "Watch" and the 1x, 2x and 4x buttons.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* REPLAY_WATCH_NAME = "ReplayWatch";

GameObject& BuildReplayWatchPanel(GameObject& canvas);

}  // namespace prism
