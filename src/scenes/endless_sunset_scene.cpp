/*
 * Builds the endless run scene with the sunset overlay read over its tunables, then gives one
 * EndlessSunset component access to that world's road, block and item generators.
 */
#include "scenes/endless_sunset_scene.hpp"

#include "scenes/endless_road.hpp"
#include "scenes/main_game_scene.hpp"
#include "world/block_generator.hpp"
#include "world/endless_sunset.hpp"
#include "world/item_generator.hpp"
#include "world/road_generator.hpp"

namespace prism {

void BuildEndlessSunsetScene(Scene& scene) {
    const EndlessRoad world = BuildEndlessRunScene(ENDLESS_SUNSET_SCENE_CONFIG, scene.name());
    // The run scene is complete by this point, so the generators this component refers to already
    // exist.
    auto& sunset = GameObject::Create("EndlessSunset").AddComponent<EndlessSunset>();
    sunset.roadGenerator = &world.road;
    sunset.blockGenerator = &world.blocks;
    sunset.itemGenerator = &world.items;
}

}  // namespace prism
