#pragma once
// The reward panel of the level results: a tap-catching shade with the
// red, yellow and blue reward icons "DR", "DY" and "DB", each with its
// amount below it. The icons show once a reward is started on the panel.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef RewardAnimPanelTemplate();

}  // namespace prism
