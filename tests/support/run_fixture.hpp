#pragma once
// A run in miniature, the part the player's and the screens' tests share: the
// engine with the null audio backend, sound on, the Game and the audio
// manager. Each fixture adds its controller, the player and the rest, then
// steps whole frames of one physics step each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game.hpp"
#include "audio/audio_manager.hpp"
#include "audio_manager_object.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "player/player_controller.hpp"

namespace prism::test {

constexpr float DT = 0.02f;
using PlayerState = PlayerController::PlayerState;
using InputData = InputController::InputData;

constexpr InputData JUMP{0, 1};
constexpr InputData LEFT{-1, 0};
constexpr InputData RIGHT{1, 0};
constexpr InputData NOTHING{0, 0};

// A static box between two corners, tagged (a trigger when asked).
inline GameObject& Box(const char* tag, Vec3 min, Vec3 max, bool trigger = false) {
    GameObject& object = GameObject::Create(tag);
    object.tag = tag;
    object.transform().localPosition = (min + max) * 0.5f;
    auto& box = object.AddComponent<BoxCollider>();
    box.size = max - min;
    box.isTrigger = trigger;
    return object;
}

inline bool SoundOn() {
    AudioManager::SetSoundVolume(1);
    return true;
}

class RunTest : public ::testing::Test {
protected:
    // The player the steps drive.
    virtual PlayerController& RunningPlayer() = 0;

    void Frame() { engine.Frame(DT); }
    void Frames(int n) { engine.RunFrames(n, DT); }
    // One step in which the input controller hands `data` to the player first.
    void Step(InputData data) {
        RunningPlayer().SetInputData(data);
        Frame();
    }
    // Frames until `done` holds; fails the test after `limit` frames.
    void RunUntil(const std::function<bool()>& done, int limit = 500) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "condition not reached in " << limit << " frames";
    }
    // Until the player has landed and runs again (the step after the contact).
    void RunUntilRunning() {
        RunUntil([this] { return RunningPlayer().State() == PlayerState::Landing; });
        Frame();
        ASSERT_EQ(RunningPlayer().State(), PlayerState::Running);
    }

    bool soundOn = SoundOn();
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    Game& game = GameObject::Create("Game").AddComponent<Game>();
    GameObject& audioManager = MakeAudioManager();
};

}  // namespace prism::test
