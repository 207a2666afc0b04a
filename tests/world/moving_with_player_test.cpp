/*
 * Checks that MovingWithPlayer carries its object along z at the player's speed, and stays put
 * until a player is assigned.
 */
#include <gtest/gtest.h>

#include "world/moving_with_player.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

TEST(MovingWithPlayer, AdvancesAlongZByTheRunningSpeedEachPhysicsStep) {
    WorldScene s;
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.transform().SetPosition({1, 2, 30});
    auto& mover = carrier.AddComponent<MovingWithPlayer>();
    s.player->SetCurrentSpeed({7, 8, 10});

    s.Frames(5);
    EXPECT_EQ(carrier.transform().position(), (Vec3{1, 2, 30})) << "no player yet";

    mover.player = s.player;
    s.engine.RunFrames(10, 0.04f);  // two physics steps a frame
    const Vec3 p = carrier.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    // 0.4 s holds 20 steps of 0.02 s, each 10 * 0.02 = 0.2 long, so z ends near 34. The x and y
    // speeds are ignored.
    EXPECT_NEAR(p.z, 30 + 20 * 10 * Time::FIXED_DELTA_TIME, 1e-3);
}

}  // namespace
}  // namespace prism::test
