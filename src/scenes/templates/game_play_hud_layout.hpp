#pragma once
// The in-run HUD "GamePlayHUD": the distance at the top, the combo banner
// (text "Combo" with its "ShowCombo" clip from content/ui/combo_banner.json)
// and the three colour bars "CollectedBars/Red", "…/Yellow", "…/Blue" at the
// top left. Nothing on it catches pointers.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* GAME_PLAY_HUD_NAME = "GamePlayHUD";
inline constexpr const char* COMBO_BANNER_CLIP = "ui/combo_banner.json";

GameObject& BuildGamePlayHUD(GameObject& canvas);

}  // namespace prism
