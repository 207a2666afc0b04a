#pragma once
// The scene a run of the endless mode is played in: the player on the
// endless road with its blocks and pickups (endless_road.hpp), the input
// controller, the main game controller with its follow camera, the sky, the
// game music, and the UI with the HUD and the pause screen.
#include <string_view>

#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* MAIN_GAME_SCENE_NAME = "MainGame";
// Its tunables: where things stand, gravity, sky, gesture thresholds and the world.
inline constexpr const char* MAIN_GAME_SCENE_CONFIG = "scenes/main_game.json";
// The tune of every run.
inline constexpr const char* GAME_MUSIC = "GameMusic";

struct EndlessRoad;

void BuildMainGameScene(Scene& scene);
// The main game scene from its content file with the members of
// `overlayConfig` (a content file of the same shape, or null) read over it,
// for the scenes that vary it, named `sceneName`. Returns the scene's world
// so that a variant can add to it.
EndlessRoad BuildEndlessRunScene(const char* overlayConfig, std::string_view sceneName);

}  // namespace prism
