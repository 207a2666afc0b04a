#pragma once
// The screens' part of the sim: the report's "hud" (the HUD's visible flag,
// distance text, combo text and the three bars' value and maximum), "paused"
// (the shared Game's pause flag) and "clicks" (every click action with its
// outcome); trace events of the HUD ("hudVisible", "hudBanner", "hudBar"),
// of pausing ("paused") and of clicks ("click"); and the click:PATH action,
// which presses the button at that object path exactly as a tap on it would
// — a refused press is logged as a warning with its reason.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeUISimExtension();

}  // namespace prism
