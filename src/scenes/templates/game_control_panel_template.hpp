#pragma once
// The control panel "GameControlPanel": over a shade, its "Panel" shows the
// title, one explanation per control type ("Types/Keyboard", "Types/Swipe",
// "Types/Tap"; the panel shows the stored one), a note that the keys always
// work, and the button "Close" (Enter or Escape).
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef GameControlPanelTemplate();

}  // namespace prism
