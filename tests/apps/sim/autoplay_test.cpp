// The sim's built-in player on both endless scenes: it survives minutes,
// picks up coins of every colour, presses only what the key guard accepts,
// plays the same run for the same seed, and the world it runs through stays
// bounded and, at sunset, follows the road's height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/autoplay_run.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/road_generator.hpp"

namespace prism {
namespace {

using PlayerState = PlayerController::PlayerState;
// Frames enough for the fixed steps between a key press and the player acting on it.
constexpr int SETTLE_FRAMES = 10;

class AutoplayTest : public ::testing::TestWithParam<const char*> {};

std::size_t SubtreeSize(const GameObject& o) {
    std::size_t n = 1;
    for (const auto& child : o.children()) n += SubtreeSize(*child);
    return n;
}

// The objects of the largest road piece standing: the road's pool may still
// add one in the second minute.
std::size_t RoadPieceSize(Engine& engine) {
    std::vector<AutoRecycleBehindTarget*> recyclers;
    engine.FindObjectsOfType(recyclers);
    std::size_t largest = 0;
    for (auto* r : recyclers)
        if (r->gameObject().Find("Surface")) largest = std::max(largest, SubtreeSize(r->gameObject()));
    return largest;
}

TEST_P(AutoplayTest, PlaysTwoMinutesPickingUpEveryColourInABoundedWorld) {
    AutoplayRun run(GetParam(), 11);
    run.RunSeconds(60);
    const std::size_t objectsAtOneMinute = run.GetEngine().ObjectCount();
    const std::size_t pieceSize = RoadPieceSize(run.GetEngine());
    run.RunSeconds(60);

    PlayerController* player = run.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->State(), PlayerState::Dead);
    EXPECT_GT(player->rawDistance(), 1150);
    const auto& pickups = player->gameObject().GetComponent<PlayerPickup>()->pickups;
    for (int colour = 0; colour < 3; ++colour) EXPECT_GT(pickups[std::size_t(colour)], 10) << colour;
    // Pools grow only while a template's instances are all in use at once; a
    // leak would make at least one object per block placed (one a second).
    EXPECT_LT(run.GetEngine().ObjectCount(), objectsAtOneMinute + 60 + pieceSize);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// A press the guard dropped would change nothing; every press here turns
// into a lane change, a jump or an air jump of the player.
TEST_P(AutoplayTest, EveryPressIsOneThePlayerActsOn) {
    AutoplayRun run(GetParam(), 12);
    run.Frame();
    PlayerController* player = run.Player();
    ASSERT_NE(player, nullptr);
    int laneChanges = 0;
    player->onRoadIndexChanged.Add(this, [&](PlayerController&, int, int, int) { ++laneChanges; });
    run.RunSeconds(60);
    // A press takes effect a few fixed steps after its frame: the last ones
    // are given frames to act on them, with the autoplay pressing no more.
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) run.GetEngine().Frame(run.frameDt());
    player->onRoadIndexChanged.Remove(this);

    const Animator* animator = player->gameObject().GetComponent<Animator>();
    ASSERT_EQ(animator->droppedTriggerRecords(), 0u);
    const auto& log = animator->triggerLog();
    const auto jumps = std::count_if(log.begin(), log.end(),
                                     [](const auto& r) { return r.name == "Jump" || r.name == "Fly"; });
    EXPECT_GT(run.Autoplay().presses(), 30);
    EXPECT_EQ(run.Autoplay().presses(), laneChanges + jumps);
}

INSTANTIATE_TEST_SUITE_P(EndlessScenes, AutoplayTest, ::testing::Values(MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME));

struct RunSummary {
    Vec3 position;
    int64_t presses;
    std::array<int, 3> pickups;
    bool operator==(const RunSummary&) const = default;
};

RunSummary Play(uint64_t seed) {
    AutoplayRun run(MAIN_GAME_SCENE_NAME, seed);
    run.RunSeconds(30);
    const PlayerController* player = run.Player();
    return {player->transform().position(), run.Autoplay().presses(),
            player->gameObject().GetComponent<PlayerPickup>()->pickups};
}

TEST(AutoplayDeterminismTest, TheSameSeedPlaysTheSameRun) {
    const RunSummary first = Play(21);
    EXPECT_EQ(Play(21), first);
    EXPECT_NE(Play(22), first);
}

// The active road piece whose slab lies under `z`, or null over a gap.
const GameObject* PieceUnder(Engine& engine, float z) {
    std::vector<AutoRecycleBehindTarget*> recyclers;
    engine.FindObjectsOfType(recyclers);
    for (auto* r : recyclers) {
        const GameObject* surface = r->gameObject().Find("Surface");
        if (!surface) continue;
        const Bounds slab = surface->GetComponent<BoxCollider>()->bounds();
        if (slab.min.z <= z && z <= slab.max.z) return &r->gameObject();
    }
    return nullptr;
}

// At sunset blocks stand and items float on the piece they were placed over,
// however high it was displaced; on the plain road they keep the table's height.
TEST(AutoplayWorldTest, BlocksAndItemsFollowTheRoadOnlyAtSunset) {
    for (const char* scene : {ENDLESS_SUNSET_SCENE_NAME, MAIN_GAME_SCENE_NAME}) {
        SCOPED_TRACE(scene);
        const bool sunset = scene == std::string(ENDLESS_SUNSET_SCENE_NAME);
        AutoplayRun run(scene, 31);
        int raisedChecked = 0;
        for (int second = 0; second < 240 && raisedChecked < 20; ++second) {
            run.RunSeconds(1);
            std::vector<AutoRecycleBehindTarget*> recyclers;
            run.GetEngine().FindObjectsOfType(recyclers);
            for (auto* r : recyclers) {
                const GameObject& o = r->gameObject();
                const bool block = o.CompareTag(BlockCollisionProcessor::BLOCK_TAG);
                if (!block && !o.CompareTag(PlayerPickup::PICK_UP_TAG)) continue;
                const Vec3 at = o.transform().position();
                const GameObject* piece = PieceUnder(run.GetEngine(), at.z);
                if (!piece) continue;
                const float road = sunset ? piece->transform().position().y : 0;
                if (block) {
                    EXPECT_NEAR(at.y, road, 1e-4f) << o.name << " at z " << at.z;
                } else {
                    EXPECT_GE(at.y, road + 0.7f - 1e-4f) << o.name << " at z " << at.z;
                    EXPECT_LE(at.y, road + 3.2f + 1e-4f) << o.name << " at z " << at.z;
                }
                if (std::fabs(piece->transform().position().y) > 0.1f) ++raisedChecked;
            }
        }
        EXPECT_GE(raisedChecked, 20);
    }
}

TEST(AutoplaySimTest, TheReportCountsTheObjectsAndThePresses) {
    for (bool autoplay : {true, false}) {
        SCOPED_TRACE(autoplay);
        SimOptions options = ParseSimOptions({"--scene", MAIN_GAME_SCENE_NAME, "--seconds", "20"});
        options.autoplay = autoplay;
        SimSession session(options);
        const auto report = session.Run();
        ASSERT_TRUE(report.contains("objects"));
        EXPECT_GT(report["objects"].get<int>(), 100);
        EXPECT_EQ(report.contains("autoplay"), autoplay);
        if (autoplay) {
            EXPECT_GT(report["autoplay"]["presses"].get<int>(), 5);
        }
        EXPECT_EQ(report["playerState"] == "Dead", !autoplay) << report["playerState"];
    }
    EXPECT_TRUE(ParseSimOptions({"--autoplay"}).autoplay);
    EXPECT_FALSE(ParseSimOptions({}).autoplay);
}

}  // namespace
}  // namespace prism
