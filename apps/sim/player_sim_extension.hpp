#pragma once
// The player's part of the sim: the report's player members ("playerState",
// "distance", "rawDistance", "roadIndex", "validRoadIndex", "position",
// "jetpacks", "airCombo", "airCombos", "pickups", "deathEffect"); trace
// events of the player's state, lane, combo, pickup and death, and the
// "triggers" array of every animation trigger set on the player; the key,
// swipe and tap actions, played on a 1280x720 screen.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakePlayerSimExtension();

}  // namespace prism
