#pragma once
// The scene a run is played in: the player above a long flat ground with one
// block far ahead, the input controller, the main game controller with its
// follow camera, the sky, and the UI with the HUD and the pause screen.
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* MAIN_GAME_SCENE_NAME = "MainGame";
// Its tunables: where things stand, their sizes, gravity, sky and gesture thresholds.
inline constexpr const char* MAIN_GAME_SCENE_CONFIG = "scenes/main_game.json";

void BuildMainGameScene(Scene& scene);

}  // namespace prism
