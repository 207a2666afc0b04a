#pragma once
// The main game scene's user interface: the canvas "UI" (made for 1920x1080,
// scaling with the screen's width or height by its shape) holding the HUD
// and, drawn over it, the pause screen and the game-over screen.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* MAIN_GAME_UI_NAME = "UI";

GameObject& BuildMainGameUI();

}  // namespace prism
