#pragma once
// The game's front door, "Home": the launch delegate with the rate prompt
// (made first, so a launch is counted and the first-launch switches are on
// before anything else in the scene starts), the menu music, and the home
// UI (templates/home_ui_layout.hpp) with its title, settings and mode
// selection panels. Tunables in content/scenes/home.json.
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* HOME_SCENE_NAME = "Home";
inline constexpr const char* HOME_SCENE_CONFIG = "scenes/home.json";
inline constexpr const char* LAUNCH_DELEGATE_NAME = "GameLaunched";
inline constexpr const char* MENU_MUSIC = "MenuMusic";

void BuildHomeScene(Scene& scene);

}  // namespace prism
