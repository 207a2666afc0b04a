/*
 * Runs a RoadGenerator against a simulated player and checks where it puts road pieces, when it
 * adds them and how it reuses them. Tests move the player with MovePlayerTo, advance time with
 * Frames, then read GeneratedZ, GetRoadOffset and the instances recorded by two counted templates.
 * Undisplaced pieces lie 100 apart, and the chain must reach at least 300 beyond the player; once
 * the opening pieces lie, it grows by one piece per frame. The last tests cover game states, a
 * missing companion component and unsubscribing.
 */
#include <gtest/gtest.h>

#include "world/auto_recycle_behind_target.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// Given to both templates so that their pieces go inactive once well behind the player and can be
// placed again. A piece 100 behind is still within the 150.
void AddRecycler(GameObject& piece) { piece.AddComponent<AutoRecycleBehindTarget>().behindDistance = {0, 0, 150}; }

// The carrier holds MovingWithPlayer beside the generator, which otherwise reports an error and
// disables itself. Player position and templates are set here because the first frame already lays
// road from them.
struct RoadScene : WorldScene {
    CountedTemplate first{"Road0", AddRecycler};
    CountedTemplate second{"Road1", AddRecycler};
    GameObject& carrier = GameObject::Create("RoadGenerator");
    RoadGenerator* road = nullptr;

    explicit RoadScene(float playerZ, uint64_t seed = 7) : WorldScene(seed) {
        MovePlayerTo(playerZ);
        carrier.AddComponent<MovingWithPlayer>();
        road = &carrier.AddComponent<RoadGenerator>();
        road->itemTemplates = {first.tmpl, second.tmpl};
    }
    // Counts instances ever created, not those now active: placing a recycled piece leaves the
    // number unchanged.
    int Pieces() const { return int(first.made.size() + second.made.size()); }
};

TEST(RoadGenerator, FirstFrameLaysThreeUndisplacedPiecesOfTemplateZero) {
    RoadScene s(-1000);
    s.road->itemSpawnOffset = {{5, 5, 5}, {9, 9, 9}};
    // The chain's end at 200 is already past -1000 + 300 = -700, so the second and third frames
    // add nothing.
    s.Frames(3);
    ASSERT_EQ(s.first.made.size(), 3u);
    EXPECT_TRUE(s.second.made.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.first.made[std::size_t(i)]->transform().position(), (Vec3{0, 0, 100.0f * float(i)}));
        EXPECT_EQ(s.first.made[std::size_t(i)]->transform().rotation(), Quat::identity());
    }
    EXPECT_EQ(s.road->GeneratedZ(), 200);
    EXPECT_EQ(s.carrier.GetComponent<MovingWithPlayer>()->player, s.player);
    EXPECT_EQ(s.first.made[0]->GetComponent<AutoRecycleBehindTarget>()->theObject, &s.player->gameObject());
}

TEST(RoadGenerator, ExtendsOnlyWhileTheChainIsLessThan300Ahead) {
    RoadScene s(-100);  // 200 == -100 + 300: nothing to add
    s.Frames(5);
    EXPECT_EQ(s.Pieces(), 3);
    // Now 200 is less than -99.5 + 300 = 200.5, so one piece goes in at 300, which satisfies the
    // rule again for the remaining four frames.
    s.MovePlayerTo(-99.5f);
    s.Frames(5);
    EXPECT_EQ(s.Pieces(), 4);
    EXPECT_EQ(s.road->GeneratedZ(), 300);
}

TEST(RoadGenerator, CatchesUpOnePiecePerFrame) {
    RoadScene s(-1000);
    s.Frames(1);
    s.MovePlayerTo(1000);  // 1300 ahead needed: 11 more pieces
    for (int frame = 1; frame <= 11; ++frame) {
        s.Frames(1);
        EXPECT_EQ(s.road->GeneratedZ(), 200 + 100 * frame);
    }
    s.Frames(3);
    EXPECT_EQ(s.road->GeneratedZ(), 1300);
}

TEST(RoadGenerator, WithTheDefaultBoxADisplacedPieceLiesWhereAnUndisplacedOneWould) {
    RoadScene s(0);
    s.Frames(1);
    for (int i = 0; i < 60; ++i) {
        // Puts the needed reach at the chain's end plus 100, so that this frame adds exactly one
        // piece.
        s.MovePlayerTo(s.road->GeneratedZ() - 200);
        s.Frames(1);
    }
    for (const CountedTemplate* t : {&s.first, &s.second})
        for (GameObject* piece : t->made) {
            const Vec3 p = piece->transform().position();
            EXPECT_EQ(p.x, 0);
            EXPECT_EQ(p.y, 0);
            EXPECT_EQ(std::fmod(p.z, 100.0f), 0);
        }
    EXPECT_EQ(s.road->GeneratedZ(), 6300) << "300 on the first frame, then 60 pieces";
    EXPECT_FALSE(s.second.made.empty()) << "templates are drawn at random";
}

TEST(RoadGenerator, DisplacesThirtyNineInAHundredInsideTheBoxIndependently) {
    RoadScene s(-1000, 31);
    // z stays undisplaced so that the newest piece is the only one within 50 of the chain's end.
    s.road->itemSpawnOffset = {{1, -3, 0}, {2, -1, 0}};
    s.Frames(1);
    const int pieces = 100000;
    int displaced = 0;
    for (int i = 0; i < pieces; ++i) {
        s.MovePlayerTo(s.road->GeneratedZ() - 200);
        s.Frames(1);
        const Vec3 p = s.road->GetRoadOffset(s.road->GeneratedZ());
        ASSERT_EQ(p.z, s.road->GeneratedZ());
        // The box's x range starts at 1, so an x of 0 means an undisplaced piece, whose y must
        // then be 0 too.
        if (p.x == 0) {
            ASSERT_EQ(p.y, 0);
            continue;
        }
        ++displaced;
        // Not added to the predecessor's offset: always inside the box.
        ASSERT_GE(p.x, 1);
        ASSERT_LE(p.x, 2);
        ASSERT_GE(p.y, -3);
        ASSERT_LE(p.y, -1);
    }
    EXPECT_NEAR(double(displaced) / pieces, 0.39, 0.004);
    EXPECT_LT(s.Pieces(), 20) << "pieces behind the player are reused";
}

// The box adds 10 to 20 to z when a displacement is drawn, so the distance between chain ends is
// either 100 or 110 to 120. If the next piece made up for a displacement, some steps would be
// shorter than 100 and fail the check.
TEST(RoadGenerator, AZDisplacementMovesTheRestOfTheChain) {
    RoadScene s(-1000, 3);
    s.road->itemSpawnOffset = {{0, 0, 10}, {0, 0, 20}};
    s.Frames(1);
    float previous = s.road->GeneratedZ();
    int gaps = 0;
    for (int i = 0; i < 50; ++i) {
        s.MovePlayerTo(s.road->GeneratedZ() - 200);
        s.Frames(1);
        const float step = s.road->GeneratedZ() - previous;
        EXPECT_TRUE(step == 100 || (step >= 110 && step <= 120)) << step;
        gaps += step != 100;
        previous = s.road->GeneratedZ();
    }
    EXPECT_GT(gaps, 5);
}

TEST(RoadGenerator, GetRoadOffsetTakesTheFirstActivePieceStrictlyWithin50InWalkOrder) {
    RoadScene s(-1000);
    s.Frames(1);  // Road0 at z 0, 100, 200
    // Lies 30 from the piece at 100, so that two pieces of different templates are in reach of z
    // 120. No frame runs afterwards, so the chain stays as it is during the lookups.
    s.road->GenerateItem(1, {5, 7, 130});
    EXPECT_EQ(s.road->GetRoadOffset(120), (Vec3{0, 0, 100})) << "template 0's list is walked first, not the nearest";
    EXPECT_EQ(s.road->GetRoadOffset(150), (Vec3{5, 7, 130})) << "100 and 200 are exactly 50 away";
    EXPECT_EQ(s.road->GetRoadOffset(-50), Vec3::zero());
    EXPECT_EQ(s.road->GetRoadOffset(250), Vec3::zero());
    EXPECT_EQ(s.road->GetRoadOffset(249.5f), (Vec3{0, 0, 200}));
    s.first.made[1]->SetActive(false);
    EXPECT_EQ(s.road->GetRoadOffset(120), (Vec3{5, 7, 130})) << "inactive pieces do not count";
    EXPECT_EQ(s.road->GetRoadOffset(1000), Vec3::zero()) << "no piece near: not the nearest one";
}

TEST(RoadGenerator, ReusesRecycledPiecesInPushOrderBeforeCreatingAny) {
    RoadScene s(-1000);
    s.Frames(1);
    GameObject* a = s.first.made[0];
    GameObject* b = s.first.made[1];
    // Deactivated in the opposite order to their creation, which tells the two orders apart: a,
    // made first, must be reused first.
    b->SetActive(false);
    a->SetActive(false);
    s.road->GenerateItem(0, {0, 0, 300});
    EXPECT_EQ(a->transform().position(), (Vec3{0, 0, 300}));
    EXPECT_TRUE(a->activeSelf());
    s.road->GenerateItem(0, {0, 0, 400});
    EXPECT_EQ(b->transform().position(), (Vec3{0, 0, 400}));
    EXPECT_EQ(s.first.made.size(), 3u);
    s.road->GenerateItem(0, {0, 0, 500});
    ASSERT_EQ(s.first.made.size(), 4u) << "every instance active: a new one";
    EXPECT_EQ(s.first.made[3]->transform().position(), (Vec3{0, 0, 500}));
    EXPECT_EQ(s.road->GeneratedZ(), 500);
}

TEST(RoadGenerator, RecyclersBehindThePlayerKeepTheChainBounded) {
    RoadScene s(0);
    s.player->SetCurrentSpeed({0, 0, 10});
    for (int i = 0; i < 3000; ++i) {  // 60 s of running at 10 units/s, the player moved by the test
        s.MovePlayerTo(float(i) * 10 * FRAME);
        s.Frames(1);
    }
    EXPECT_GE(s.road->GeneratedZ(), 600 + 300 - 100);
    EXPECT_LT(s.first.made.size(), 12u);
}

TEST(RoadGenerator, PlacesNothingAfterOver) {
    RoadScene s(0);
    s.Frames(2);
    const int before = s.Pieces();
    const float end = s.road->GeneratedZ();
    s.controller->GameOver();
    EXPECT_FALSE(s.carrier.activeSelf());
    // At 100 the rule asks for 400 while the chain ends at 300, so a running generator would add a
    // piece. The first piece is 100 behind, short of the recycling distance of 150, and so must
    // still be active.
    s.MovePlayerTo(100);  // the chain would need a piece now, but no piece is behind yet
    s.Frames(20);
    EXPECT_EQ(s.Pieces(), before);
    EXPECT_EQ(s.road->GeneratedZ(), end);
    EXPECT_TRUE(s.first.made[0]->activeSelf()) << "placed pieces stay";
}

TEST(RoadGenerator, OtherStatesLeaveItRunning) {
    RoadScene s(0);
    s.Frames(1);
    s.controller->StartGame();
    s.controller->Prepare();
    s.controller->SetGameState(GameController::GameState::Paused);
    EXPECT_TRUE(s.carrier.activeSelf());
}

TEST(RoadGenerator, WithoutACarrierItReportsTheSceneFaultOnceAndStaysIdle) {
    WorldScene s;
    CountedTemplate piece("Road");
    auto& road = GameObject::Create("RoadGenerator").AddComponent<RoadGenerator>();
    road.itemTemplates = {piece.tmpl};
    s.Frames(10);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "has no MovingWithPlayer"));
    EXPECT_FALSE(road.enabled());
    EXPECT_TRUE(piece.made.empty());
}

TEST(RoadGenerator, UnsubscribesWhenDestroyed) {
    RoadScene s(0);
    s.Frames(1);
    const std::size_t listeners = s.controller->onGameStateChanged.Count();
    Destroy(s.carrier);
    s.Frames(1);
    EXPECT_EQ(s.controller->onGameStateChanged.Count(), listeners - 1);
    s.controller->GameOver();  // reaches no destroyed generator
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism::test
