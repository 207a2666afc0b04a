#pragma once
// The world's part of the sim: the report's "objects", the number of live
// scene objects at the end of the run (an endless run must keep it bounded),
// and with --autoplay the built-in player (autoplay/sim_autoplay.hpp) with the
// report's "autoplay": {"presses": keys pressed}.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeWorldSimExtension();

}  // namespace prism
