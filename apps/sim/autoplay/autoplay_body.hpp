#pragma once
// The player as the autoplay's model of its motion sees it: one state of a
// look-ahead, before or after a fixed step.
#include <bitset>

#include "autoplay/autoplay_view.hpp"
#include "platform/core/math.hpp"

namespace prism {

struct AutoplayBody {
    Vec3 position;
    float velocityY = 0;
    // The x the player steers towards, and its lane (0..lanes-1 on the road).
    float targetX = 0;
    int lane = 1;
    int jetpacks = 0;
    bool grounded = true;
    // The height of the ground last stood on.
    float groundY = 0;
    // Fixed steps played forward from the look, which moving blocks have moved for.
    int step = 0;
    // What was picked up so far, and which of the view's pickups.
    float score = 0;
    std::bitset<AutoplayView::MAX_PICKUPS> taken;
};

}  // namespace prism
