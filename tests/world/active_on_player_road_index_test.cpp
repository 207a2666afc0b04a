/*
 * Checks that a set of road objects is switched on and off to match the lane the player changes
 * to. Most tests build a LaneScene, set the player's state and lane by hand through ChangeLane,
 * which raises the player's event, and then read which roads are active. The subscription is made
 * while frames run, so a frame has to pass before the first lane change. The later tests cover bad
 * setups and the life of the subscription: too few lane indices, destruction, a switcher created
 * before the controller, and a scene without a player.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/scene_manager.hpp"
#include "world/active_on_player_road_index.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

using State = PlayerController::PlayerState;

// Roads A, B, C shown for lanes 0, 1, 2, all visible at first.
struct LaneScene : WorldScene {
    GameObject& holder = GameObject::Create("LaneProps");
    std::array<GameObject*, 3> roads{&GameObject::Create("A", &holder), &GameObject::Create("B", &holder),
                                     &GameObject::Create("C", &holder)};
    ActiveOnPlayerRoadIndex& switcher = holder.AddComponent<ActiveOnPlayerRoadIndex>();
    LaneScene() {
        // Runs parallel to the roads: entry i is the lane in which road i is shown.
        switcher.activeOnRoadIndex = {0, 1, 2};
        for (GameObject* r : roads) switcher.roads.emplace_back(r);
        Frames(1);
    }
    void ChangeLane(State state, int origin, int next) {
        // State and lane are set before the event is raised, so that handlers find the player
        // already changed. The event carries the raw lane as well as the clamped one: for -3 the
        // clamped lane is 0.
        player->playerState = state;
        player->currentRoadIndex = next;
        player->onRoadIndexChanged.Raise(*player, origin, next, player->ValidRoadIndex());
    }
    // One character per road in order, its name or a dash, so "-B-" means that B alone is active.
    // Each road must still exist.
    std::string Shown() const {
        std::string shown;
        for (GameObject* r : roads) shown += r->activeSelf() ? r->name : "-";
        return shown;
    }
};

TEST(ActiveOnPlayerRoadIndex, ShowsTheRoadsOfTheLaneChangedToOnTheGround) {
    LaneScene s;
    s.ChangeLane(State::Running, 1, 2);
    EXPECT_EQ(s.Shown(), "--C");
    s.ChangeLane(State::Landing, 2, 1);
    EXPECT_EQ(s.Shown(), "-B-");
    s.ChangeLane(State::Running, 1, -3);  // off the road: the clamped lane counts
    EXPECT_EQ(s.Shown(), "A--");
}

TEST(ActiveOnPlayerRoadIndex, LaneChangesInTheAirOrWhileDisabledChangeNothing) {
    LaneScene s;
    s.ChangeLane(State::Running, 1, 2);
    // Each state begins with C showing, and a switcher that reacted to the change to lane 1 would
    // give "-B-".
    for (State air : {State::Jumping, State::Idle, State::Dead}) {
        s.ChangeLane(air, 2, 1);
        EXPECT_EQ(s.Shown(), "--C") << "state " << int(air);
    }
    s.switcher.SetEnabled(false);
    s.ChangeLane(State::Running, 2, 0);
    EXPECT_EQ(s.Shown(), "--C");
    s.switcher.SetEnabled(true);
    // Start and target are the same lane here, yet the roads are brought up to date, which makes
    // good the change missed while disabled.
    s.ChangeLane(State::Running, 0, 0);
    EXPECT_EQ(s.Shown(), "A--");
    EXPECT_EQ(s.player->onRoadIndexChanged.Count(), 1u) << "subscribed once";
}

TEST(ActiveOnPlayerRoadIndex, SeveralRoadsMayShareALaneAndMissingOnesAreSkipped) {
    LaneScene s;
    // A and C share lane 2, and the entry of the missing B stays in place, so the entries after it
    // still fit their roads.
    s.switcher.activeOnRoadIndex = {2, 0, 2};
    Destroy(*s.roads[1]);
    s.Frames(1);
    // The scene's own pointer would dangle after the destruction. With it null, Shown() can't be
    // used, and the roads are asked one by one.
    s.roads[1] = nullptr;
    s.ChangeLane(State::Running, 1, 2);
    EXPECT_TRUE(s.roads[0]->activeSelf());
    EXPECT_TRUE(s.roads[2]->activeSelf());
    // No road belongs to lane 1, so both remaining roads are hidden.
    s.ChangeLane(State::Running, 2, 1);
    EXPECT_FALSE(s.roads[0]->activeSelf());
    EXPECT_FALSE(s.roads[2]->activeSelf());
}

TEST(ActiveOnPlayerRoadIndex, TooFewLaneIndicesAreReportedWithoutBreakingThePlayersStep) {
    LaneScene s;
    s.switcher.activeOnRoadIndex = {2};
    s.ChangeLane(State::Running, 1, 0);
    // A has an index, 2, which is not lane 0, so it is hidden. B and C have none and keep the
    // state they had.
    EXPECT_EQ(s.Shown(), "-BC");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "3 roads but only 1 lane indices"));
}

TEST(ActiveOnPlayerRoadIndex, DestroyedItLeavesThePlayersEvent) {
    LaneScene s;
    Destroy(s.holder);
    s.Frames(1);
    EXPECT_EQ(s.player->onRoadIndexChanged.Count(), 0u);
}

TEST(ActiveOnPlayerRoadIndex, WokenBeforeTheGameControllerItStillFollowsThePlayer) {
    Engine engine;
    SceneManager::Register("Lanes", [](Scene&) {
        // The switcher is created ahead of the controller and the player, so neither exists yet at
        // this point. The subscription has to be made all the same, and once only.
        GameObject& holder = GameObject::Create("LaneProps");
        auto& switcher = holder.AddComponent<ActiveOnPlayerRoadIndex>();
        switcher.activeOnRoadIndex = {0};
        switcher.roads.emplace_back(&GameObject::Create("A", &holder));
        auto& controller = GameObject::Create("GameController").AddComponent<GameController>();
        auto& player = GameObject::Create("Player").AddComponent<PlayerController>();
        player.SetEnabled(false);
        controller.player = &player;
    });
    SceneManager::LoadScene("Lanes");
    engine.RunFrames(2, FRAME);
    auto* player = FindObjectOfType<PlayerController>(true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->onRoadIndexChanged.Count(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST(ActiveOnPlayerRoadIndex, ASceneWithoutPlayerIsReported) {
    WorldScene s;
    // Cleared before the switcher is created, so it never sees a player. The failure is expected
    // in the log, not as an exception thrown out of Frames().
    s.controller->player = nullptr;
    GameObject::Create("LaneProps").AddComponent<ActiveOnPlayerRoadIndex>();
    s.Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "the scene has no player to follow"));
}

}  // namespace
}  // namespace prism::test
