#pragma once
// The application shell's part of the sim: the report's "scene", "frames",
// "fixedSteps", "gameTime" and "gameState"; trace events of scene loads, log
// lines and game state changes; the pause, resume and background actions.
#include "sim_extensions.hpp"

namespace prism {

void RegisterAppSimExtension(SimExtensions& extensions);

}  // namespace prism
