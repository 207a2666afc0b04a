#pragma once
// The game's leaderboard screen "LeaderboardPanel" in its two layouts,
// opened over the scene's canvas: a shade catching every tap and a frame
// with the board's title "TitleText", the "CloseButton", the rows in the
// scroll view "RankingScrollView" with the tips line "TipsText" over it,
// the "EditNameButton" and the name editor "EditPlayerNamePanel" (an input
// "NameInput", "ConfirmButton" and "CancelButton").
//
// The canvas is 1920 units wide on a portrait screen (it scales with the
// width there), so the tall layout draws a frame designed 768 units wide at
// 2.5 times its size: its 72-unit rows keep the proportions of a phone
// screen. The wide layout's frame is drawn as it is, with 128-unit rows.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* LEADERBOARD_PANEL_NAME = "LeaderboardPanel";

TemplateRef LeaderboardPanelTallTemplate();
TemplateRef LeaderboardPanelWideTemplate();

}  // namespace prism
