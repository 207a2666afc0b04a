#pragma once
#include "platform/core/game_object.hpp"

namespace prism {

// The shared holder of the panel templates several screens open: the
// timed-reward panel and the control panel.
TemplateRef PreloadedTemplatesTemplate();

}  // namespace prism
