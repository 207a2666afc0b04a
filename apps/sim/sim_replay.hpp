#pragma once
// --record and --replay. A replayed run is the recorded scene at the recorded
// frame time, played until Over with the recorded requests in place of the
// player's; its report is the recorded run's (score, distance, pickups,
// combos; of a checkpoint level, its result). Both add the report's "replay" member.
#include <memory>

#include "sim_extension.hpp"
#include "sim_options.hpp"

namespace prism {

// With --replay: reads and checks the file (SimUsageError: unreadable,
// broken, other content, unknown scene) and sets the run to play it.
SimOptions WithSimReplay(SimOptions options);

std::unique_ptr<SimExtension> MakeReplaySimExtension();

}  // namespace prism
