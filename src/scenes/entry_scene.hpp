#pragma once
// The scene the application starts in: the progress bar while the home
// scene loads behind it, the menu music, and the shared objects
// (preloads.hpp).
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* ENTRY_SCENE_NAME = "Entry";
// Its tunables: the scene to load, its tune and the network test's endpoints.
inline constexpr const char* ENTRY_SCENE_CONFIG = "scenes/entry.json";

void BuildEntryScene(Scene& scene);

}  // namespace prism
