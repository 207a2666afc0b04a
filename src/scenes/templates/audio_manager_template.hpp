#pragma once
#include "platform/core/game_object.hpp"

namespace prism {

// The shared audio object: an effect channel, a music channel, and the
// AudioManager that takes them in that order.
TemplateRef AudioManagerTemplate();

}  // namespace prism
