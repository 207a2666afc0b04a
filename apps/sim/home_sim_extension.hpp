#pragma once
// The front door's part of the sim: it starts every run as a new process
// would (no cached volumes, no rate prompt tried yet) as the edition given
// by --edition, and reports "home": the panel shown ("start", "settings",
// "selectGame"; null outside the home scene), the card shown, the sound and
// music switches, the tune last started, the stored control type, the launch count, whether the
// rate prompt and the control panel are open, the scene a mode card loaded,
// and every button the player can see in the home scene with the path that
// click:PATH takes. Trace events "homePanel" and "homeCard" follow what the
// player sees change.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeHomeSimExtension();

}  // namespace prism
