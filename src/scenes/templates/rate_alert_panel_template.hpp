#pragma once
// The rate prompt's panels for RateHelper: "RateAlertPanel" with its
// "Panel" (the message "Text" and the buttons "Yes", Enter, and "Close",
// Escape) over a shade, wide for landscape screens and tall for portrait.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef RateAlertPanelTemplate(bool wide);

}  // namespace prism
