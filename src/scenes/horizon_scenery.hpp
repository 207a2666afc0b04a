#pragma once
// What the player sees far ahead: a sun and a mountain range at a fixed
// distance, carried along with the player so that they never come closer,
// and three lane beacons in the lane colours of which only the player's lane
// shows.
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

class PlayerController;

struct HorizonConfig {
    // Along z ahead of the player.
    float distance = 450;
    float sunHeight = 70;
    // Sideways from the road's middle: the HUD's distance sits at the top
    // middle, and the sun must not shine from behind it.
    float sunX = 0;
    float sunSize = 60;
    Color sunColor{1.0f, 0.95f, 0.75f};
    // Each: x, width and height, standing on y = mountainBase.
    std::vector<Vec3> mountains;
    float mountainBase = -20;
    Color mountainColor{0.4f, 0.45f, 0.55f};
    // The beacons stand this far ahead and this high, one above each lane.
    float beaconDistance = 150;
    float beaconHeight = 14;

    template <class V>
    void Members(V& v) {
        v("distance", distance);
        v("sunHeight", sunHeight);
        v("sunX", sunX);
        v("sunSize", sunSize);
        v("sunColor", sunColor);
        v("mountains", mountains);
        v("mountainBase", mountainBase);
        v("mountainColor", mountainColor);
        v("beaconDistance", beaconDistance);
        v("beaconHeight", beaconHeight);
    }
};

void BuildHorizonScenery(const HorizonConfig& config, PlayerController& player);

}  // namespace prism
