#pragma once
// A step of the runner's fade from one lane colour to the next. Mixing red
// and blue channel by channel passes through a muddy grey-purple; this fade
// turns the hue along the shorter way round the colour wheel while
// saturation and brightness move straight, so every colour on the way is as
// clean as the two ends.
#include "platform/core/math.hpp"

namespace prism {

// `t` 0 gives `from`, 1 gives `to`; alpha moves straight.
Color BlendLaneColor(Color from, Color to, float t);

}  // namespace prism
