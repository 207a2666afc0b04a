/*
 * Runs the player into blocks, deadly zones and coins and checks what each contact causes.
 * PlayerDeathTest takes a snapshot of the player inside the Over listener, because the order of
 * recording the air combo, announcing Over and playing the death sound can't be seen afterwards.
 * PlayerPickupTest records each pickup event and compares it with the lane counts. Both rely on
 * the player fixture for stepping the engine and logging states, triggers and sounds, and most
 * tests call StartRunning before they act.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/coin.hpp"
#include "player_fixture.hpp"

namespace prism {
namespace {
using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlayerDeathTest : public PlayerTest {
protected:
    PlayerDeathTest() {
        controller.onGameStateChanged.Add(
            &overSeen, [this](GameController&, GameController::GameState, GameController::GameState state) {
                // Other state changes are skipped, so overSeen holds one entry per Over and its
                // size shows how often the run ended.
                if (state != GameController::GameState::Over) return;
                overSeen.push_back({player.State(), player.AirCombos(), player.AirCombo(),
                                    audio.CountPlayed("CollisionBlock")});
            });
    }
    struct OverView {
        State state;
        std::vector<int> airCombos;
        int airCombo;
        int deathSounds;
    };
    int DeadEvents() const {
        int n = 0;
        // The comparison adds 1 for each recorded change into Dead and 0 for the rest.
        for (auto& s : states) n += s.newState == State::Dead;
        return n;
    }
    std::vector<OverView> overSeen;
};

TEST_F(PlayerDeathTest, TwoDeadlyContactsInOneStepDieOnce) {
    // A block and a deadly zone just in front of it, both crossed by one step:
    // the player's front face is 0.4 ahead of its origin, which moves 0.2 per
    // step from z = 0, so the front goes from 5.0 to 5.2 in that step.
    Box("Block", {-10, 0, 5.1f}, {10, 3, 6});
    // The last argument makes the box a trigger; the block above is solid, so the two contacts are
    // of different kinds.
    Box("RoadBlock", {-10, 0, 5.05f}, {10, 3, 6}, true);
    StartRunning();
    RunUntil([this] { return player.State() == State::Dead; });
    EXPECT_EQ(DeadEvents(), 1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(audio.CountPlayed("CollisionBlock"), 1);
    ASSERT_EQ(overSeen.size(), 1u);
    EXPECT_EQ(overSeen[0].deathSounds, 0) << "the death sound follows the Over listeners";
    EXPECT_EQ(player.DeathEffect(), std::optional<std::string>("CollisionBlock"));

    // Dead is final: the body stays put and the explosion is held.
    const Vec3 where = playerObject.transform().position();
    // Emptied here so that the 20 explosions counted below belong to the next 20 frames, one per
    // step.
    animator.ClearTriggerLog();
    Frames(20);
    EXPECT_EQ(playerObject.transform().position(), where);
    EXPECT_EQ(CountTrigger("Explosion"), 20);
    EXPECT_EQ(DeadEvents(), 1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(audio.CountPlayed("CollisionBlock"), 1);
}

struct DeadlyCase {
    const char* name;
    const char* tag;
    bool trigger;
    bool deadly;
};
// GoogleTest prints a failing parameter through this function, so the report shows the case name
// rather than raw bytes.
void PrintTo(const DeadlyCase& c, std::ostream* os) { *os << c.name; }

class PlayerDeadlyTagTest : public PlayerDeathTest, public ::testing::WithParamInterface<DeadlyCase> {};

// Tag and collider kind decide together: a Block kills only when solid, a RoadBlock only as a
// trigger. From z = 0 the front face, 0.4 ahead, meets the box at z = 3 after 13 steps of 0.2,
// well within the 40 frames.
TEST_P(PlayerDeadlyTagTest, OnlyBlocksAndDeadlyZonesKill) {
    const DeadlyCase& c = GetParam();
    Box(c.tag, {-10, 0, 3}, {10, 3, 4}, c.trigger);
    StartRunning();
    Frames(40);
    EXPECT_EQ(player.State() == State::Dead, c.deadly);
    EXPECT_EQ(overs, c.deadly ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, PlayerDeadlyTagTest,
                         ::testing::Values(DeadlyCase{"Block", "Block", false, true},
                                           DeadlyCase{"RoadBlockZone", "RoadBlock", true, true},
                                           DeadlyCase{"BlockTrigger", "Block", true, false},
                                           DeadlyCase{"SolidRoadBlock", "RoadBlock", false, false},
                                           DeadlyCase{"Untagged", "Untagged", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDeathTest, DyingInTheAirRecordsTheComboBeforeOverListenersRun) {
    StartRunning();
    const float z = playerObject.transform().position().z;
    // Placed relative to where the player is after landing. It is wide and tall enough that no
    // jump or lane change in the test gets round it, and its face is 2.6 ahead of the player's
    // front, which leaves time for the five inputs.
    Box("Block", {-10, -5, z + 3}, {10, 20, z + 4});
    for (InputData a : {JUMP, RIGHT, LEFT, JUMP, JUMP}) Step(a);
    ASSERT_EQ(player.AirCombo(), 5);
    RunUntil([this] { return player.State() == State::Dead; });
    ASSERT_EQ(overSeen.size(), 1u);
    EXPECT_EQ(overSeen[0].state, State::Dead);
    // The combo of 5 has already moved into the finished list and the running count is back to 0
    // when the listener looks.
    EXPECT_EQ(overSeen[0].airCombos, std::vector<int>{5});
    EXPECT_EQ(overSeen[0].airCombo, 0);
    EXPECT_THAT(states.back(), (StateChange{State::Jumping, State::Dead}));
}

TEST_F(PlayerDeathTest, InputAfterDeathIsDropped) {
    StartRunning();
    player.PlayerDead();
    animator.ClearTriggerLog();
    Step({1, 1});
    Step({-1, 0});
    EXPECT_EQ(player.currentRoadIndex, 1);
    EXPECT_THAT(roads, IsEmpty());
    // One explosion for each of the two steps and no jump or lane trigger, so the inputs left no
    // trace.
    EXPECT_THAT(Triggers(), ElementsAre("Explosion", "Explosion"));
}

TEST_F(PlayerDeathTest, DeathEffectNamesTheSoundPlayed) {
    StartRunning();
    player.PlayerDead("Finished");
    EXPECT_EQ(audio.CountPlayed("Finished"), 1);
    EXPECT_EQ(audio.CountPlayed("CollisionBlock"), 0);
    EXPECT_EQ(player.DeathEffect(), std::optional<std::string>("Finished"));
    player.PlayerDead();
    EXPECT_EQ(audio.CountPlayed("CollisionBlock"), 0) << "a second death does nothing";
    EXPECT_EQ(DeadEvents(), 1);
}

TEST_F(PlayerDeathTest, DeathWithoutOrWithAnUnknownSoundIsSilent) {
    StartRunning();
    player.PlayAudio("NoSuchEffect");
    player.PlayerDead(std::nullopt);
    // Covers both calls above: neither the unknown name nor the missing one plays anything, yet
    // the run still ends once.
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(player.DeathEffect(), std::nullopt);
    EXPECT_EQ(overs, 1);
}

TEST_F(PlayerDeathTest, DyingBeforeTheFirstLandingEndsTheRun) {
    // The ground is laid by hand and only one frame runs, because StartRunning would land the
    // player and leave Idle.
    Ground(-10, 1000);
    Frame();
    player.PlayerDead();
    EXPECT_THAT(states, ElementsAre(StateChange{State::Idle, State::Dead}));
    Frames(10);
    EXPECT_EQ(DeadEvents(), 1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(player.currentSpeed(), Vec3::zero());
}

TEST_F(PlayerDeathTest, PauseNoLongerSilencesTheEffectsAfterDeath) {
    StartRunning();
    player.PlayerDead();
    game.PauseGame();
    EXPECT_TRUE(playerObject.Find("Audio")->activeSelf());
    game.ResumeGame();
}

class PlayerPickupTest : public PlayerTest {
protected:
    // A coin of `value` floating over the road at `x`, `z` ahead of the player.
    GameObject& CoinAt(float x, float z, int value = 1, const char* tag = "PickUp") {
        // A thin trigger box, so the player passes through it instead of being stopped.
        GameObject& coin = Box(tag, {x - 0.3f, 0.5f, z}, {x + 0.3f, 1.1f, z + 0.1f}, true);
        coin.AddComponent<Coin>().coinValue = value;
        coin.AddComponent<AudioSource>().clip = coinClip;
        return coin;
    }
    struct PickupEvent {
        int road;
        Coin* coin;
        int total;
        // Coins compare by address, so an expected event names that very coin, not just one of
        // equal value.
        bool operator==(const PickupEvent&) const = default;
    };
    PlayerPickupTest() {
        pickup.onPickup.Add(this, [this](PlayerPickup& sender, int road, Coin& coin, int total) {
            EXPECT_EQ(&sender, &pickup);
            pickups.push_back({road, &coin, total});
        });
    }
    ClipRef coinClip = std::make_shared<const AudioClip>("Coin", std::vector<float>(100), 1000, 1);
    std::vector<PickupEvent> pickups;
};

TEST_F(PlayerPickupTest, PickupsCountForTheLaneThePlayerIsIn) {
    StartRunning();
    GameObject& first = CoinAt(0, 3);
    GameObject& second = CoinAt(0, 5, 3);
    Frames(40);
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 4, 0}));
    ASSERT_EQ(pickups.size(), 2u);
    EXPECT_EQ(pickups[0], (PickupEvent{1, first.GetComponent<Coin>(), 1}));
    // The total runs on: 1 from the first coin plus 3 from the second gives 4, all in middle lane
    // 1.
    EXPECT_EQ(pickups[1], (PickupEvent{1, second.GetComponent<Coin>(), 4}));
    EXPECT_FALSE(first.activeSelf()) << "a picked coin goes back to its pool";
    EXPECT_EQ(audio.CountPlayed("Coin"), 2);
}

TEST_F(PlayerPickupTest, BeyondTheRightEdgeCountsForTheRightLane) {
    StartRunning();
    Step(RIGHT);
    Step(RIGHT);
    // Two moves right from lane 1 give index 3, one past the last of the three counters; the
    // pickup must land in counter 2.
    ASSERT_EQ(player.currentRoadIndex, 3);
    CoinAt(4, playerObject.transform().position().z + 4);
    RunUntil([this] { return !pickups.empty(); });
    EXPECT_EQ(pickups[0].road, 2);
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 0, 1}));
}

TEST_F(PlayerPickupTest, OnlyTaggedCoinsOfALivingPlayerCount) {
    StartRunning();
    GameObject& untagged = CoinAt(0, 3, 1, "Untagged");
    // The opposite gap to the coin above: the right tag but no Coin component. Neither half is
    // enough alone.
    GameObject& noCoin = Box("PickUp", {-0.3f, 0.5f, 4}, {0.3f, 1.1f, 4.1f}, true);
    Frames(40);
    EXPECT_THAT(pickups, IsEmpty());
    EXPECT_TRUE(untagged.activeSelf());
    EXPECT_TRUE(noCoin.activeSelf());

    player.PlayerDead();
    // The dead body no longer moves, so the coin is created overlapping it rather than ahead of
    // it.
    GameObject& late = CoinAt(0, playerObject.transform().position().z - 0.2f);
    Frames(5);
    EXPECT_THAT(pickups, IsEmpty()) << "coins touched after death are not counted";
    EXPECT_TRUE(late.activeSelf());
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace prism
