/*
 * Builds the surroundings of an endless run around an existing player. CheckLanes comes first, so
 * a mismatch throws before any generator is made. The three generators then share one lookup into
 * the loaded templates, the deadly zone and the horizon follow, and the caller gets references to
 * the generators.
 */
#include "scenes/endless_road.hpp"

#include <stdexcept>

#include "platform/physics/box_collider.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/world_templates.hpp"
#include "world/block_generator.hpp"
#include "world/item_generator.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"

namespace prism {
namespace {

void CheckLanes(const EndlessRoadConfig& config, const PlayerController& player) {
    // Both tests compare floats exactly, with no tolerance, so a nearly equal value throws too.
    if (player.playerSpeed.x != ItemGenerator::LANE_SPACING)
        throw std::invalid_argument("the player's lateral step (" + std::to_string(player.playerSpeed.x) +
                                    ") must equal the item lanes' spacing (" +
                                    std::to_string(ItemGenerator::LANE_SPACING) + ")");
    if (config.items.position.x != player.transform().position().x)
        throw std::invalid_argument("the item generator must stand on the player's middle lane, x = " +
                                    std::to_string(player.transform().position().x));
}

void BuildDeadlyZone(const DeadlyZoneConfig& config, PlayerController& player) {
    const Vec3 size = config.size;
    GameObject& zone = GameObject::Create("DeadlyZone");
    zone.tag = BlockCollisionProcessor::ROAD_BLOCK_TAG;
    // The box is centred on this position, hence half its height off the top: top -9 and height 2
    // put the centre at y = -10, spanning -11 to -9. With length 800 and 250 ahead, it reaches
    // from 150 behind the player to 550 + 100 = 650 in front.
    zone.transform().localPosition = {0, config.top - size.y / 2, player.transform().position().z + config.ahead};
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    zone.AddComponent<MovingWithPlayer>().player = &player;
}

}  // namespace

EndlessRoad BuildEndlessRoad(const EndlessRoadConfig& config, PlayerController& player) {
    CheckLanes(config, player);
    const WorldTemplates templates(ReadSceneConfig<WorldTemplateSettings>(config.templates));
    // The lambda refers to the local templates, so it must not be called after this function
    // returns.
    const auto lookup = [&templates](const std::string& name) { return templates.Find(name); };
    RoadGenerator& road = GeneratorBuilder::BuildRoadGenerator("RoadGenerator", config.road, lookup);
    BlockGenerator& blocks = GeneratorBuilder::BuildBlockGenerator("BlockGenerator", config.blocks, lookup);
    ItemGenerator& items = GeneratorBuilder::BuildItemGenerator("ItemGenerator", config.items, lookup);
    BuildDeadlyZone(config.deadlyZone, player);
    BuildHorizonScenery(config.horizon, player);
    return {road, blocks, items};
}

}  // namespace prism
