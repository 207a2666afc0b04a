#pragma once
// The checkpoint selection screen, drawn over the preview of the selected
// level's road: the level buttons in a grid on the left (label, selection
// frame, lock), Home and Rank at the top left, the total score at the top,
// the diamonds at the top right, and at the bottom right the Start button
// with the selected level's percentage or stars and the new-record notice
// above it. The reward panel lies over everything.
//
// Object names: "SelectCheckPointPanel" with "Levels/Level<label>" (each
// with "Text", "Border", "Locked"), "HomeButton", "RankButton",
// "StartButton", "ScorePlate/ScoreText", "StatusPlate/StatusText",
// "StatusPlate/FinishStars", "TipsText", "DiamondsPlate/DiamondsHUD" and
// "RewardAnimPanel".
#include <vector>

#include "platform/core/game_object.hpp"
#include "scenes/check_point_level.hpp"

namespace prism {

class SelectCheckPointPanel;

inline constexpr const char* SELECT_CHECK_POINT_PANEL_NAME = "SelectCheckPointPanel";
inline constexpr const char* LEVEL_BUTTONS_NAME = "Levels";
inline constexpr const char* LEVEL_BUTTON_PREFIX = "Level";

SelectCheckPointPanel& BuildSelectCheckPointPanel(GameObject& canvas, const std::vector<CheckPointLevel>& levels,
                                                  GameObject& finishedEffect);

}  // namespace prism
