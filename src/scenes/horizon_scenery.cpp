/*
 * Builds the distant scenery under one object that moves with the player, so the parts' local
 * positions stay fixed relative to it. The sun and mountains are plain meshes, while the beacons
 * are also registered with a component that switches them by the player's lane. The player must
 * already exist, because its position, lane spacing and lane colours are read here.
 */
#include "scenes/horizon_scenery.hpp"

#include <memory>

#include "platform/render/primitive_meshes.hpp"
#include "player/player_controller.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/active_on_player_road_index.hpp"
#include "world/moving_with_player.hpp"

namespace prism {

void BuildHorizonScenery(const HorizonConfig& config, PlayerController& player) {
    GameObject& horizon = GameObject::Create("Horizon");
    // Only z comes from the player; x and y stay 0, so heights and sideways offsets count from the
    // road's middle, not from the player.
    horizon.transform().localPosition = {0, 0, player.transform().position().z};
    horizon.AddComponent<MovingWithPlayer>().player = &player;

    auto sun = std::make_shared<Material>("Sun", config.sunColor);
    // The extra 50 puts the sun behind the mountains: at a distance of 450 it stands at 500.
    AddMeshPart(horizon, "Sun", PrimitiveMeshes::Coin(), {config.sunX, config.sunHeight, config.distance + 50},
                {config.sunSize, config.sunSize, 1}, sun);

    auto rock = std::make_shared<Material>("Mountain", config.mountainColor);
    for (const Vec3& m : config.mountains) {
        // The mesh is placed by its centre, hence half the height: a mountain 100 high on a base
        // of -20 has its centre at -20 + 50 = 30. Its depth is half its width.
        GameObject& mountain =
            AddMeshPart(horizon, "Mountain", PrimitiveMeshes::Diamond(), {m.x, config.mountainBase + m.z / 2, config.distance},
                        {m.y, m.z, m.y / 2}, rock);
        // The gem stands on its point; upside down it is a peak.
        mountain.transform().localRotation = Quat::Euler(180, 0, 0);
    }

    auto& beacons = horizon.AddComponent<ActiveOnPlayerRoadIndex>();
    for (int lane = 0; lane < PlayerController::ROAD_COUNT; ++lane) {
        // Lane 1 is the middle: with a playerSpeed.x of 2 the beacons stand at -2, 0 and 2.
        const float x = float(lane - 1) * player.playerSpeed.x;
        GameObject& beacon = AddMeshPart(horizon, "Beacon", PrimitiveMeshes::Diamond(),
                                         {x, config.beaconHeight, config.beaconDistance}, {1, 2, 1},
                                         player.roadColors[std::size_t(lane)]);
        // Sets the starting state, so the right beacon shows before the component first runs. The
        // two lists below are parallel and must grow together.
        beacon.SetActive(lane == player.ValidRoadIndex());
        beacons.activeOnRoadIndex.push_back(lane);
        beacons.roads.emplace_back(&beacon);
    }
}

}  // namespace prism
