#pragma once
// The main game scene's user interface: the canvas "UI" (made for 1920x1080,
// scaling with the screen's width or height by its shape) holding the HUD
// and, drawn over it, the pause screen and the game-over screen.
#include <string_view>

#include "platform/core/game_object.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {

inline constexpr const char* MAIN_GAME_UI_NAME = "UI";

// For the scene named `sceneName` (its game-over board).
GameObject& BuildMainGameUI(std::string_view sceneName = MAIN_GAME_SCENE_NAME);
// The canvas "UI" of a run scene, made for 1920x1080 and scaling with the
// screen's width or height by its shape, with the HUD and the pause screen.
GameObject& BuildRunUI();

}  // namespace prism
