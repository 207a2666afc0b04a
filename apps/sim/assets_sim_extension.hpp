#pragma once
// The player's assets in the sim's report, read from the store at the end of
// the run: "diamonds" and "materials" ([red, yellow, blue]) and "cooldowns",
// one entry per processor of the cooldown manager with its "id", whether its
// stored record is "ticking" and the "secondsLeft" to its end (0 when it is
// not ticking). With --clock-offset a later launch on the same --data shows
// how a cooldown went on while the game was closed.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeAssetsSimExtension();

}  // namespace prism
