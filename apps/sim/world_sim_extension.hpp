#pragma once
// The world's part of the sim: the report's "objects", the number of live
// scene objects at the end of the run (an endless run must keep it bounded),
// and with --autoplay the built-in player (autoplay/sim_autoplay.hpp) with the
// report's "autoplay": {"presses": keys pressed}.
#include "sim_extensions.hpp"

namespace prism {

void RegisterWorldSimExtension(SimExtensions& extensions);

}  // namespace prism
