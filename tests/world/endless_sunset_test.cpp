/*
 * Checks that EndlessSunset keeps blocks and items on a road whose pieces lie at different
 * heights. It listens to the events both generators raise just before placing and sets their
 * spawnOffsetY to the height of the road piece near the generator. SunsetScene builds the three
 * generators, wires them up and gives two road pieces known heights; the tests then compare the y
 * of the newest block and item.
 */
#include <gtest/gtest.h>

#include "world/block_generator.hpp"
#include "world/endless_sunset.hpp"
#include "world/item_generator.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

struct SunsetScene : WorldScene {
    CountedTemplate piece{"Road"};
    CountedTemplate block{"Block"};
    CountedTemplate item{"Item"};
    RoadGenerator* road = nullptr;
    BlockGenerator* blocks = nullptr;
    ItemGenerator* items = nullptr;
    EndlessSunset* sunset = nullptr;

    SunsetScene() {
        MovePlayerTo(-1000);  // the three first pieces only: z 0, 100, 200
        GameObject& roadCarrier = GameObject::Create("Road");
        roadCarrier.AddComponent<MovingWithPlayer>();
        road = &roadCarrier.AddComponent<RoadGenerator>();
        road->itemTemplates = {piece.tmpl};

        GameObject& blockCarrier = GameObject::Create("Blocks");
        blockCarrier.transform().SetPosition({0, 0, 110});
        blocks = &blockCarrier.AddComponent<BlockGenerator>();
        blocks->itemTemplates = {block.tmpl};
        blocks->itemSpawnArray = {{0, 0.5f, 1}};
        blocks->interval = 0;

        GameObject& itemCarrier = GameObject::Create("Items");
        itemCarrier.transform().SetPosition({0, 0, 190});
        itemCarrier.AddComponent<MovingWithPlayer>();
        items = &itemCarrier.AddComponent<ItemGenerator>();
        items->itemTemplates = {item.tmpl};
        // For items an entry is {lowest y, highest y, weight}, so this one gives y 1 before the
        // offset; for blocks above it is {x, y, weight}.
        items->itemSpawnArray = {{1, 1, 1}};
        items->interval = 0;

        sunset = &GameObject::Create("EndlessSunset").AddComponent<EndlessSunset>();
        sunset->roadGenerator = road;
        sunset->blockGenerator = blocks;
        sunset->itemGenerator = items;
        Frames(1);
        // Lift the pieces at 100 and 200 as a vertical displacement would.
        piece.made[1]->SetActive(false);
        // Reuse takes the first inactive instance, so switching off made[1] alone makes this call
        // move that piece instead of creating a fourth.
        road->GenerateItem(0, {0, 2, 100});
        piece.made[2]->SetActive(false);
        road->GenerateItem(0, {0, -1.5f, 200});
        controller->SetPlayerReady();
    }
};

TEST(EndlessSunset, BlocksAndItemsSitOnTheRoadPieceNearTheirGenerator) {
    SunsetScene s;
    s.Frames(1);
    // The block generator at z 110 is 10 from the piece at 100: 0.5 + 2 = 2.5. The item generator
    // at 190 is 10 from the piece at 200: 1 - 1.5 = -0.5.
    EXPECT_EQ(s.block.made.back()->transform().position().y, 2.5f);
    EXPECT_EQ(s.item.made.back()->transform().position().y, -0.5f);

    // Where no active piece is within 50, the offset is 0.
    s.blocks->transform().SetPosition({0, 0, 250});
    // Both generators are now exactly 50 from the nearest piece, which already counts as too far.
    s.items->transform().SetPosition({0, 0, 150});
    s.Frames(1);
    EXPECT_EQ(s.block.made.back()->transform().position().y, 0.5f);
    EXPECT_EQ(s.item.made.back()->transform().position().y, 1);
}

TEST(EndlessSunset, StopsFollowingOnceDestroyed) {
    SunsetScene s;
    s.Frames(1);
    Destroy(*s.sunset);
    s.Frames(1);
    EXPECT_EQ(s.blocks->willGenerateBlock.Count(), 0u);
    EXPECT_EQ(s.items->willGenerateItem.Count(), 0u);
    // Clears the last offset written by EndlessSunset; a listener still attached would bring back
    // a different height.
    s.blocks->spawnOffsetY = 0;
    s.Frames(1);
    EXPECT_EQ(s.block.made.back()->transform().position().y, 0.5f);
}

}  // namespace
}  // namespace prism::test
