#pragma once
#include "platform/core/game_object.hpp"

namespace prism {

// The shared holder of the panel templates several screens open; it holds
// the timed-reward panel (the control demonstration panel is set by its own
// screen's builder).
TemplateRef PreloadedTemplatesTemplate();

}  // namespace prism
