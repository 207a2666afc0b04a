#pragma once
// The process-wide object: the pause switch and the hub that carries the
// shared components other parts of the game fetch from it, and the social
// platform centre.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef SingletonHubTemplate();

}  // namespace prism
