#pragma once
// The cross-promotion panel: a dimmed screen with the ad's picture (a tap
// opens the promoted app) and a close button.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef LocalAdPanelTemplate();

}  // namespace prism
