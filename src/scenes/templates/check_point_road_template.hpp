#pragma once
// The road of one checkpoint level, made from its settings (check_point_level.hpp):
//
//   <name>          the level runtime (SceneCheckPointBase or SceneCheckPoint8)
//                   and the level's music as its sound source
//     Road          the pieces, each with the look of its world template
//     Blocks        the obstacles; oncoming ones carry a MovingGameItem
//     RCoins, YCoins, BCoins   the coins and diamonds of each colour
//     Finish        tagged "CheckPoint": the solid "Gate" across the road at
//                   z = length, with its posts and banner
//     DeadlyZone    a "RoadBlock" trigger under the whole level
//
// Every piece, block and coin has a recycler for the level to point at the player.
#include "platform/core/game_object.hpp"
#include "scenes/check_point_level.hpp"

namespace prism {

inline constexpr const char* LEVEL_ROAD_CHILD = "Road";
inline constexpr const char* LEVEL_BLOCKS_CHILD = "Blocks";
inline constexpr const char* LEVEL_FINISH_CHILD = "Finish";
inline constexpr const char* LEVEL_GATE_CHILD = "Gate";
inline constexpr const char* LEVEL_DEADLY_ZONE_CHILD = "DeadlyZone";

// The settings must have passed MakeCheckPointLevel's checks.
TemplateRef CheckPointRoadTemplate(const CheckPointLevelSettings& settings, const CheckPointLevelParts& parts);

}  // namespace prism
