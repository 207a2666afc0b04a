#pragma once
// The application shell's part of the sim: the report's "scene", "frames",
// "fixedSteps", "gameTime" and "gameState"; trace events of scene loads, log
// lines and game state changes; the pause, resume and background actions.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeAppSimExtension();

}  // namespace prism
