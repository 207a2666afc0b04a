#pragma once
// The pause screen "PauseHUD": the "Pause" button at the top right, and for
// the paused game a "Dim" over the run, the "Title" "Paused" and the
// "Resume" (Enter or Escape) and "Home" buttons in the middle.
// Each button has a "Label" and sounds the click effect.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* PAUSE_HUD_NAME = "PauseHUD";

GameObject& BuildPauseHUD(GameObject& canvas);

}  // namespace prism
