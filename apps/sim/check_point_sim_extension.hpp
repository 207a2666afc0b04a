#pragma once
// The checkpoint mode's share in a sim run: the report's "checkpoint" (the
// selection screen with the path a click: takes for every button, the
// stored progress of every level, the result a run left, the level being
// played) and, with --trace, the finish, the result, the reload and the unlock.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeCheckPointSimExtension();

}  // namespace prism
