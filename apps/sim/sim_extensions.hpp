#pragma once
// Every extension of the sim (sim_extension.hpp), in the order the session
// calls them; that order is also the order of the report's members.
#include <memory>
#include <vector>

#include "sim_extension.hpp"

namespace prism {

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions();

}  // namespace prism
