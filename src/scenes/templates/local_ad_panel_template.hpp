#pragma once
// The cross-promotion panel: a dimmed screen with the ad's picture, the
// promoted game's title and text on it, a button that opens the promoted app
// (as a tap on the picture does) and a close button.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef LocalAdPanelTemplate();

}  // namespace prism
