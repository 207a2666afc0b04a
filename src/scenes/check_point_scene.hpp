#pragma once
// The scene of the checkpoint mode: the level selection screen over the
// preview of the selected level's road, and, once a level starts, the run on
// that road with the HUD and the pause screen. The player and the main game
// controller are those of every run scene (run_scene.hpp); the levels come
// from content, one file each, listed in the scene's content file with its
// other tunables:
//
//   {... the run scene's members ..., "templates": "world/templates.json",
//    "horizon": {...}, "levels": ["checkpoints/level_01.json", ...]}
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* CHECK_POINT_SCENE_NAME = "CheckPoint";
inline constexpr const char* CHECK_POINT_SCENE_CONFIG = "scenes/check_point.json";

// Throws std::invalid_argument naming the file for a level that cannot be
// played (check_point_level.hpp), and for two levels sharing a label or a name.
void BuildCheckPointScene(Scene& scene);

}  // namespace prism
