#pragma once
// What the page (and the browser tests) can read of the running game, as one
// JSON text: the active scene, the run's state, the runner's lane and
// distance, the player's best scores, diamonds and ads-suppressed flag, and
// every visible text and button with its place on the canvas
// (CSS pixels from the canvas's top-left corner, so a test can click it).
#include <string>

namespace prism {

std::string WebProbeSnapshot();

}  // namespace prism
