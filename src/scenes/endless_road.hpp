#pragma once
// The world of an endless run, from content: the road, block and item
// generators on their carriers with the templates they place, a deadly zone
// under the whole road that travels with the player, and the horizon.
//
//   "world": {"templates": "world/templates.json",
//             "road": {...}, "blocks": {...}, "items": {...},   (generator_builder.hpp)
//             "deadlyZone": {"top": -9, "size": [80, 2, 800], "ahead": 250},
//             "horizon": {...}}                                  (horizon_scenery.hpp)
#include <string>
#include <vector>

#include "scenes/generator_builder.hpp"
#include "scenes/horizon_scenery.hpp"

namespace prism {

class BlockGenerator;
class ItemGenerator;
class PlayerController;
class RoadGenerator;

struct DeadlyZoneConfig {
    // The zone's top; it must lie below the lowest road piece.
    float top = -9;
    Vec3 size{80, 2, 800};
    // How far the zone's centre lies ahead of the player along z.
    float ahead = 250;

    template <class V>
    void Members(V& v) {
        v("top", top);
        v("size", size);
        v("ahead", ahead);
    }
};

struct EndlessRoadConfig {
    // The content file of the templates (world_templates.hpp).
    std::string templates = "world/templates.json";
    RoadGeneratorSetup road;
    SpawnGeneratorSetup blocks;
    SpawnGeneratorSetup items;
    DeadlyZoneConfig deadlyZone;
    HorizonConfig horizon;

    template <class V>
    void Members(V& v) {
        v("templates", templates);
        v("road", road);
        v("blocks", blocks);
        v("items", items);
        v("deadlyZone", deadlyZone);
        v("horizon", horizon);
    }
};

struct EndlessRoad {
    RoadGenerator& road;
    BlockGenerator& blocks;
    ItemGenerator& items;
};

// Builds the world for `player`, who must already stand in the scene. Throws
// std::invalid_argument when the player's lateral step differs from the item
// lanes' spacing, when the item carrier is not on the player's middle lane,
// or when the content names a template that is not there.
EndlessRoad BuildEndlessRoad(const EndlessRoadConfig& config, PlayerController& player);

}  // namespace prism
