#pragma once
// The shared objects made once at start-up, before the first game scene: the
// entry scene creates them, and a program that starts in another scene
// creates them first. A new shared object is one line in preloads.cpp.
#include <vector>

#include "platform/core/game_object.hpp"

namespace prism {

// In creation order.
std::vector<TemplateRef> Preloads();
// One instance of each preload, at the top level of the active scene.
void CreatePreloads();

}  // namespace prism
