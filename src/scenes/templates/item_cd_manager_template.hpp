#pragma once
// The shared cooldown object: the timed diamond reward and the manager that
// runs it, tuned by content/assets/cooldowns.json.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* COOLDOWNS_CONFIG = "assets/cooldowns.json";

TemplateRef ItemCDManagerTemplate();

}  // namespace prism
