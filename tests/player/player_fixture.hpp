#pragma once
// A run in miniature (run_fixture.hpp) for the player's tests: a plain
// GameController that ends the run when the player dies (and switches to
// playing gravity at its first landing, as the main game does), and the
// player from its template standing just above the origin. Tests add the
// ground and obstacles they need, then step whole frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_controller.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/player_pickup.hpp"
#include "run_fixture.hpp"
#include "scenes/templates/player_template.hpp"

namespace prism::test {

constexpr Vec3 PLAYING_GRAVITY{0, -9.8f, 0};
using State = PlayerState;

struct StateChange {
    State oldState;
    State newState;
    bool operator==(const StateChange&) const = default;
};
struct RoadChange {
    int origin;
    int index;
    int valid;
    bool operator==(const RoadChange&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, State s) { return os << int(s); }
inline std::ostream& operator<<(std::ostream& os, const StateChange& c) {
    return os << "(" << c.oldState << " -> " << c.newState << ")";
}
inline std::ostream& operator<<(std::ostream& os, const RoadChange& c) {
    return os << "(" << c.origin << ", " << c.index << ", " << c.valid << ")";
}

class PlayerTest : public RunTest {
protected:
    PlayerTest() {
        controller.RegistPlayer(&player);
        player.onPlayerStateChanged.Add(this, [this](PlayerController& sender, State oldState, State newState) {
            EXPECT_EQ(&sender, &player);
            states.push_back({oldState, newState});
            if (newState == State::Dead) controller.GameOver();
            if (oldState == State::Idle && newState == State::Running) Physics::SetGravity(PLAYING_GRAVITY);
        });
        player.onRoadIndexChanged.Add(this, [this](PlayerController&, int origin, int index, int valid) {
            roads.push_back({origin, index, valid});
        });
        player.onComboFinished.Add(this, [this](PlayerController&, int combo) { combos.push_back(combo); });
        controller.onGameStateChanged.Add(
            this, [this](GameController&, GameController::GameState, GameController::GameState state) {
                if (state == GameController::GameState::Over) ++overs;
            });
    }

    PlayerController& RunningPlayer() override { return player; }

    // Ground whose top is at `top`, 20 wide, from z0 to z1.
    static GameObject& Ground(float z0, float z1, float top = 0) {
        return Box("Ground", {-10, top - 1, z0}, {10, top, z1});
    }

    // Long ground under the start, the first landing, and a clean slate of records.
    void StartRunning() {
        Ground(-10, 1000);
        RunUntilRunning();
        ClearRecords();
    }
    void ClearRecords() {
        states.clear();
        roads.clear();
        combos.clear();
        animator.ClearTriggerLog();
    }

    std::vector<std::string> Triggers() const {
        std::vector<std::string> out;
        for (auto& t : animator.triggerLog()) out.emplace_back(t.name);
        return out;
    }
    int CountTrigger(std::string_view name) const {
        int n = 0;
        for (auto& t : animator.triggerLog()) n += t.name == name;
        return n;
    }

    GameController& controller = GameObject::Create("GameController").AddComponent<GameController>();
    GameObject& playerObject = Instantiate(*PlayerTemplate(), Vec3(0, 0.2f, 0), Quat::identity());
    PlayerController& player = *playerObject.GetComponent<PlayerController>();
    Rigidbody& body = *playerObject.GetComponent<Rigidbody>();
    Animator& animator = *playerObject.GetComponent<Animator>();
    PlayerPickup& pickup = *playerObject.GetComponent<PlayerPickup>();

    std::vector<StateChange> states;
    std::vector<RoadChange> roads;
    std::vector<int> combos;
    int overs = 0;
};

}  // namespace prism::test
