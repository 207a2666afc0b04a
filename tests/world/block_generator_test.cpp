/*
 * Steps a BlockGenerator through frames of 0.02 s and checks when, where and from which template
 * it places blocks. BlockScene sets templates, table and interval before the first frame; the
 * tests then read the instances that each CountedTemplate recorded in made. A timer decides when a
 * block is due, the weighted table picks the template, and an inactive instance is reused before a
 * new one is created.
 */
#include <gtest/gtest.h>

#include "platform/physics/rigidbody.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/block_generator.hpp"
#include "world/item_template_vector_config.hpp"
#include "world/moving_with_player.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// A table entry is {x, y, weight}, and its index is also the template index: entry 0 places low,
// entry 1 places wall. The carrier stands at x 9 and y 9, which no table here uses, so a
// coordinate wrongly taken from it would show up.
struct BlockScene : WorldScene {
    CountedTemplate low{"LowBlock", [](GameObject& o) {
                            o.AddComponent<AutoRecycleBehindTarget>();
                            o.AddComponent<Rigidbody>().useGravity = false;
                        }};
    CountedTemplate wall{"Wall"};
    GameObject& carrier = GameObject::Create("BlockGenerator");
    BlockGenerator* blocks = nullptr;

    explicit BlockScene(std::vector<Vec3> table, float interval = 1) {
        carrier.transform().SetPosition({9, 9, 40});
        blocks = &carrier.AddComponent<BlockGenerator>();
        blocks->itemTemplates = {low.tmpl, wall.tmpl};
        blocks->itemSpawnArray = std::move(table);
        blocks->interval = interval;
    }
    // Counts instances created, not blocks placed: a reused instance adds nothing to made.
    int Blocks() const { return int(low.made.size() + wall.made.size()); }
};

TEST(BlockGenerator, PlacesAtTheEntrysXAndYAndItsOwnZEveryInterval) {
    BlockScene s({{-2, 0.5f, 1}, {2, 1.5f, 0}}, 0.09f);
    s.blocks->spawnOffsetY = 0.25f;
    s.Frames(4);
    EXPECT_EQ(s.Blocks(), 0) << "0.08 s < 0.09 s";
    s.Frames(1);
    ASSERT_EQ(s.low.made.size(), 1u);
    EXPECT_EQ(s.low.made[0]->transform().position(), (Vec3{-2, 0.75f, 40})) << "x is absolute, not the generator's";
    EXPECT_EQ(s.low.made[0]->GetComponent<AutoRecycleBehindTarget>()->theObject, &s.player->gameObject());
    s.carrier.transform().SetPosition({9, 9, 70});
    s.Frames(5);
    ASSERT_EQ(s.low.made.size(), 2u);
    EXPECT_EQ(s.low.made[1]->transform().position().z, 70);
    EXPECT_TRUE(s.wall.made.empty()) << "weight 0";
}

TEST(BlockGenerator, TheRemainderAboveTheIntervalIsDropped) {
    BlockScene s({{0, 0, 1}, {0, 0, 0}}, 0.03f);
    s.Frames(20);  // 0.04 s reaches 0.03 s: one block every two frames
    // Carrying the remainder over would give 0.4 s / 0.03 s = 13 blocks instead of 10.
    EXPECT_EQ(s.Blocks(), 10);
}

TEST(BlockGenerator, WithIntervalZeroABlockFollowsEveryFrame) {
    BlockScene s({{0, 0, 1}, {0, 0, 1}}, 0);
    s.Frames(12);
    EXPECT_EQ(s.Blocks(), 12);
}

TEST(BlockGenerator, PrioritiesAreTruncated) {
    BlockScene s({{0, 0, 0.9f}, {0, 0, 2.7f}}, 0);
    EXPECT_EQ(s.blocks->GetPriority({0, 0, 0.9f}), 0);
    EXPECT_EQ(s.blocks->GetPriority({0, 0, 2.7f}), 2);
    s.Frames(50);
    EXPECT_TRUE(s.low.made.empty());
    EXPECT_EQ(s.wall.made.size(), 50u);
    // Weight 0.9 truncates to 0 and is flagged -1; weight 2.7 lifts the running total from 0 to 2,
    // so each draw lands on wall.
    EXPECT_EQ(s.blocks->itemSpawn->ItemPriorities(), (std::vector<int>{0, -1, 2}));
}

TEST(BlockGenerator, WithEveryWeightZeroNothingIsEverPlaced) {
    BlockScene s({{0, 0, 0.5f}, {0, 0, 0}}, 0.09f);
    s.Frames(500);
    EXPECT_EQ(s.Blocks(), 0);
    // 500 frames of 0.02 s make 10 s, and 9.9 leaves room for float rounding. A draw without a
    // result does not reset the timer.
    EXPECT_GT(s.blocks->timer, 9.9f) << "the timer keeps growing";
}

TEST(BlockGenerator, AReusedBlockStartsAtRest) {
    BlockScene s({{0, 0, 1}, {0, 0, 0}}, 0.09f);
    s.Frames(5);
    ASSERT_EQ(s.low.made.size(), 1u);
    GameObject& block = *s.low.made[0];
    auto& body = *block.GetComponent<Rigidbody>();
    body.velocity = {1, 2, 3};
    body.angularVelocity = {4, 5, 6};
    // An inactive instance is free for reuse, so the next due block takes this one with the
    // velocities set above.
    block.SetActive(false);
    s.Frames(5);
    ASSERT_EQ(s.low.made.size(), 1u) << "reused, not created";
    EXPECT_TRUE(block.activeSelf());
    EXPECT_EQ(body.velocity, Vec3::zero());
    EXPECT_EQ(body.angularVelocity, Vec3::zero());
}

TEST(BlockGenerator, ASubscriberChangesTheHeightOfTheBlockAboutToBePlaced) {
    BlockScene s({{0, 1, 1}, {0, 0, 0}}, 0.09f);
    int raised = 0;
    s.blocks->willGenerateBlock.Add(&raised, [&](BlockGenerator& sender) {
        EXPECT_EQ(&sender, s.blocks);
        ++raised;
        // The event is raised before the height is computed, so the new offset applies to this
        // very block: 1 + 10 = 11, then 1 + 20 = 21.
        sender.spawnOffsetY = float(raised) * 10;
    });
    s.Frames(10);
    ASSERT_EQ(s.low.made.size(), 2u);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(s.low.made[0]->transform().position().y, 11);
    EXPECT_EQ(s.low.made[1]->transform().position().y, 21);
}

TEST(BlockGenerator, PlacesNothingAfterOver) {
    BlockScene s({{0, 0, 1}, {0, 0, 1}}, 0);
    s.Frames(3);
    const int before = s.Blocks();
    s.controller->GameOver();
    EXPECT_FALSE(s.carrier.activeSelf());
    s.Frames(30);
    EXPECT_EQ(s.Blocks(), before);
}

TEST(BlockGenerator, TheConfigurationReplacesItsOwnTableAndIsDisabled) {
    BlockScene s({{0, 0, 1}, {0, 0, 0}}, 0);
    CountedTemplate configured("Configured");
    auto& config = s.carrier.AddComponent<ItemTemplateVectorConfig>();
    config.itemTemplates = {configured.tmpl};
    config.itemSpawnArray = {{3, 4, 1}};
    auto& mover = s.carrier.AddComponent<MovingWithPlayer>();
    s.Frames(3);
    EXPECT_FALSE(config.enabled());
    EXPECT_EQ(s.blocks->itemSpawnArray, config.itemSpawnArray);
    // No block from the generator's own templates: the configured ones were taken over with the
    // table before the first placement.
    EXPECT_EQ(s.Blocks(), 0);
    ASSERT_EQ(configured.made.size(), 3u);
    EXPECT_EQ(configured.made[0]->transform().position(), (Vec3{3, 4, 40}));
    EXPECT_EQ(mover.player, s.player);
}

TEST(BlockGenerator, ATableThatDoesNotMatchTheTemplatesIsASceneFault) {
    BlockScene s({{0, 0, 1}}, 0);
    s.Frames(5);
    // One report in five frames, because the fault disables the generator.
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "the spawn table has 1 entries for 2 templates"));
    EXPECT_FALSE(s.blocks->enabled());
    EXPECT_EQ(s.Blocks(), 0);
}

}  // namespace
}  // namespace prism::test
