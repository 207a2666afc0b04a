#pragma once
// A run in miniature: the engine with its physics world and the null audio
// backend, a memory store with sound on, the Game and the audio manager, a
// plain GameController that ends the run when the player dies (and switches
// to playing gravity at its first landing, as the main game does), and the
// player from its template standing just above the origin. Tests add the
// ground and obstacles they need, then step whole frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game.hpp"
#include "app/game_controller.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/templates/player_template.hpp"

namespace prism::test {

constexpr float DT = 0.02f;
constexpr Vec3 PLAYING_GRAVITY{0, -9.8f, 0};
using State = PlayerController::PlayerState;
using InputData = InputController::InputData;

constexpr InputData JUMP{0, 1};
constexpr InputData LEFT{-1, 0};
constexpr InputData RIGHT{1, 0};
constexpr InputData NOTHING{0, 0};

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

inline GameObject& MakeAudioManager() {
    auto& object = GameObject::Create("AudioManager");
    object.AddComponent<AudioSource>();
    object.AddComponent<AudioSource>();
    object.AddComponent<AudioManager>();
    return object;
}

inline bool SoundOn() {
    Prefs::SetCurrent(std::make_shared<MemoryStore>());
    AudioManager::ForgetCachedState();
    AudioManager::SetSoundVolume(1);
    Log::Clear();
    return true;
}

class PlayerTest : public ::testing::Test {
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

    // A solid (or trigger) box between two corners.
    static GameObject& Box(const char* tag, Vec3 min, Vec3 max, bool trigger = false) {
        auto& object = GameObject::Create(tag);
        object.tag = tag;
        object.transform().localPosition = (min + max) * 0.5f;
        auto& box = object.AddComponent<BoxCollider>();
        box.size = max - min;
        box.isTrigger = trigger;
        return object;
    }
    // Ground whose top is at `top`, 20 wide, from z0 to z1.
    static GameObject& Ground(float z0, float z1, float top = 0) {
        return Box("Ground", {-10, top - 1, z0}, {10, top, z1});
    }

    void Frame() { engine.Frame(DT); }
    void Frames(int n) { engine.RunFrames(n, DT); }
    // One step in which the input controller hands `data` to the player first.
    void Step(InputData data) {
        player.SetInputData(data);
        Frame();
    }
    // Frames until `done` holds; fails the test after `limit` frames.
    void RunUntil(const std::function<bool()>& done, int limit = 500) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "condition not reached in " << limit << " frames";
    }
    // Runs until the player has landed and is running (the step after the contact).
    void RunUntilRunning() {
        RunUntil([this] { return player.State() == State::Landing; });
        Frame();
        ASSERT_EQ(player.State(), State::Running);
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

    bool soundOn = SoundOn();
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    Game& game = GameObject::Create("Game").AddComponent<Game>();
    GameObject& audioManager = MakeAudioManager();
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
