#pragma once
// The game-over screen "GameOverHUD", drawn over the whole canvas on a shade
// that catches every tap: the score "Score", the record or best "Best", the
// combo summary "Combo" and the ranking "Rank" at the top, the diamond
// counters at the top right, the coin counters "Pickups" (with the "Count"
// sound) in the middle, and the buttons "Panel/HomeButton",
// "Panel/ReplayButton", "Panel/RankButton", "Panel/ShareButton" and
// "Panel/MoreGameButton" near the bottom, above the banner. Its "GameOver"
// clip comes from content/ui/game_over.json.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* GAME_OVER_HUD_NAME = "GameOverHUD";
inline constexpr const char* GAME_OVER_CLIP = "ui/game_over.json";

GameObject& BuildGameOverHUD(GameObject& canvas);

}  // namespace prism
