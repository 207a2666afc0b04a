/*
 * Checks that a game controller stores its state, reports each set to subscribers together with
 * the old and the new state, and keeps a global instance pointer. StateLog subscribes to a
 * controller and collects the reports for comparison with an expected list. When it subscribes
 * matters, because a controller raises its first change on waking: inside a template that happens
 * after the builder, while on a plain object it happens within AddComponent. Each test that needs
 * objects makes its own engine first.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/game_controller.hpp"
#include "platform/core/engine.hpp"

namespace prism {
namespace {

using State = GameController::GameState;

struct StateLog {
    std::vector<std::tuple<GameController*, State, State>> changes;
    // The log's own address serves as the subscription key and is captured by the handler, so the
    // log must not move or die while the controller can still raise.
    void Attach(GameController& c) {
        c.onGameStateChanged.Add(this, [this](GameController& sender, State from, State to) {
            changes.emplace_back(&sender, from, to);
        });
    }
};

TEST(GameController, CreationSetsInstanceAndRaisesInitedToEarlySubscribers) {
    Engine engine;
    StateLog log;
    GameController* made = nullptr;
    // The builder fills made through the reference when the template is instantiated, not when it
    // is made.
    auto tmpl = MakeTemplate("Controller", [&](GameObject& o) {
        made = &o.AddComponent<GameController>();
        log.Attach(*made);  // before the controller wakes
    });
    Instantiate(*tmpl);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GameController::Instance(), made);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0], std::make_tuple(made, State::Inited, State::Inited));
}

TEST(GameController, EverySetRaisesEvenWhenUnchanged) {
    Engine engine;
    auto& c = GameObject::Create("C").AddComponent<GameController>();
    StateLog log;
    // The controller woke inside AddComponent above, so its opening Inited change has passed and
    // only the five calls below are recorded.
    log.Attach(c);
    c.StartGame();
    c.SetGameState(State::Gaming);
    c.Prepare();
    c.GameOver();
    c.GameOver();
    // Each entry starts from the state the previous one ended in. The repeats, Gaming to Gaming
    // and Over to Over, show that an unchanged state is still reported.
    const std::vector<std::tuple<GameController*, State, State>> expected = {
        {&c, State::Inited, State::Gaming},        {&c, State::Gaming, State::Gaming},
        {&c, State::Gaming, State::PrepareThings}, {&c, State::PrepareThings, State::Over},
        {&c, State::Over, State::Over},
    };
    EXPECT_EQ(log.changes, expected);
    EXPECT_EQ(c.State(), State::Over);
    EXPECT_FALSE(c.IsGaming());
}

TEST(GameController, WithoutSubscribersOnlyTheStateIsStored) {
    Engine engine;
    auto& c = GameObject::Create("C").AddComponent<GameController>();
    c.SetPlayerReady();
    c.StartGame();
    EXPECT_TRUE(c.IsGaming());
    EXPECT_EQ(c.State(), State::Gaming);
}

TEST(GameController, PlayerReadyCarriesTheRegisteredPlayer) {
    Engine engine;
    auto& c = GameObject::Create("C").AddComponent<GameController>();
    auto& player = GameObject::Create("Player").AddComponent<PlayerBase>();
    StateLog states;
    states.Attach(c);
    std::vector<std::pair<GameController*, PlayerBase*>> ready;
    c.onPlayerReady.Add(&ready, [&](GameController& s, PlayerBase* p) { ready.emplace_back(&s, p); });

    // No player is registered yet, so subscribers receive null and have to cope with it.
    c.SetPlayerReady();
    c.RegistPlayer(&player);
    EXPECT_TRUE(states.changes.empty()) << "registering a player raises nothing";
    c.SetPlayerReady();
    const std::vector<std::pair<GameController*, PlayerBase*>> expected = {{&c, nullptr}, {&c, &player}};
    EXPECT_EQ(ready, expected);
}

TEST(GameController, OnlyTheInstanceClearsInstanceWhenDestroyed) {
    Engine engine;
    auto& first = GameObject::Create("First").AddComponent<GameController>();
    auto& second = GameObject::Create("Second").AddComponent<GameController>();
    // The newest controller takes over the instance even though the first is still alive.
    EXPECT_EQ(GameController::Instance(), &second);
    // Destroying the older one must leave the pointer alone, which needs a comparison with the
    // current instance before clearing. Destruction has taken effect by the end of the next frame.
    Destroy(first.gameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(GameController::Instance(), &second);
    Destroy(second.gameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST(GameController, StateNames) {
    EXPECT_STREQ(GameStateName(State::Inited), "Inited");
    EXPECT_STREQ(GameStateName(State::PrepareThings), "PrepareThings");
    EXPECT_STREQ(GameStateName(State::Gaming), "Gaming");
    EXPECT_STREQ(GameStateName(State::Paused), "Paused");
    EXPECT_STREQ(GameStateName(State::Over), "Over");
}

}  // namespace
}  // namespace prism
