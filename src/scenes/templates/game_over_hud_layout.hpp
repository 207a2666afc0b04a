#pragma once
// The game-over screen "GameOverHUD", drawn over the whole canvas on a shade
// that catches every tap: the score "Score", the record or best "Best", the
// combo summary "Combo" and the ranking "Rank" at the top, the diamond
// counters at the top right, the coin counters "Pickups" (with the "Count"
// sound) in the middle, and the buttons "Panel/HomeButton",
// "Panel/ReplayButton", "Panel/RankButton", "Panel/ShareButton" and
// "Panel/MoreGameButton" near the bottom, above the banner (Enter presses
// Replay, Escape Home). Its "GameOver"
// clip comes from content/ui/game_over.json. Its web board (and the active
// service's board, the same one) is the scene's game-over board of
// content/social/boards.json.
#include <string_view>

#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* GAME_OVER_HUD_NAME = "GameOverHUD";
inline constexpr const char* GAME_OVER_CLIP = "ui/game_over.json";

// For the scene named `sceneName`; a scene without a game-over board shows no rank.
GameObject& BuildGameOverHUD(GameObject& canvas, std::string_view sceneName);

}  // namespace prism
