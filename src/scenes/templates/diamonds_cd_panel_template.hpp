#pragma once
// The timed-reward panel opened at a diamond shortfall: its own diamond
// counter, the countdown, the hint, the watch-video button with the busy bar
// below it, the start points of the reward flights, the portal edition's
// "KettoAd" entry and a close button (Escape).
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef DiamondsCDPanelTemplate();

}  // namespace prism
