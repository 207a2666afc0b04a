#pragma once
// A run in miniature with the main game's user interface: the engine with
// physics and the null audio backend, a memory store with sound on, the Game,
// the audio manager and the player assets, the player from its template over
// a long ground, the main game controller, and the "UI" canvas with the HUD
// and the pause screen as the main game scene builds them, on a 1280x720
// screen. Tests step whole frames of one physics step each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "app/skybox_rotator.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "modes/main_game_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"
#include "scenes/templates/player_template.hpp"
#include "ui/game_play_hud_controller.hpp"
#include "ui/pause_hud.hpp"

namespace prism::test {

constexpr float DT = 0.02f;
using PlayerState = PlayerController::PlayerState;
using InputData = InputController::InputData;
constexpr InputData JUMP{0, 1};
constexpr InputData LEFT{-1, 0};
constexpr InputData RIGHT{1, 0};

inline bool FreshDevice() {
    Prefs::SetCurrent(std::make_shared<MemoryStore>());
    AudioManager::ForgetCachedState();
    AudioManager::SetSoundVolume(1);
    Screen::SetSize(1280, 720);
    Log::Clear();
    return true;
}

inline GameObject& MakeSharedObjects() {
    GameObject& game = GameObject::Create("Game");
    game.AddComponent<Game>();
    GameObject& audio = GameObject::Create("AudioManager");
    audio.AddComponent<AudioSource>();
    audio.AddComponent<AudioSource>();
    audio.AddComponent<AudioManager>();
    GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
    return game;
}

// A static box between two corners, tagged.
inline GameObject& Box(const char* tag, Vec3 min, Vec3 max, bool trigger = false) {
    GameObject& object = GameObject::Create(tag);
    object.tag = tag;
    object.transform().localPosition = (min + max) * 0.5f;
    auto& box = object.AddComponent<BoxCollider>();
    box.size = max - min;
    box.isTrigger = trigger;
    return object;
}

inline MainGameController& MakeController(PlayerController& player) {
    GameObject& object = GameObject::Create("MainGameController");
    auto& controller = object.AddComponent<MainGameController>();
    controller.player = &player;
    object.AddComponent<SkyboxRotator>();
    return controller;
}

class RunScreenTest : public ::testing::Test {
protected:
    ~RunScreenTest() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    void Frame() { engine.Frame(DT); }
    void Frames(int n) { engine.RunFrames(n, DT); }
    void Step(InputData data) {
        player.SetInputData(data);
        Frame();
    }
    void RunUntil(const std::function<bool()>& done, int limit = 500) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "condition not reached in " << limit << " frames";
    }
    // Until the player has landed and runs again (the step after the contact).
    void RunUntilRunning() {
        RunUntil([this] { return player.State() == PlayerState::Landing; });
        Frame();
        ASSERT_EQ(player.State(), PlayerState::Running);
    }
    bool Paused() const { return game.Paused(); }
    bool Active(const char* path) const { return ui.Find(path)->activeInHierarchy(); }

    bool fresh = FreshDevice();
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    Game& game = *MakeSharedObjects().GetComponent<Game>();
    GameObject& playerObject = Instantiate(*PlayerTemplate(), Vec3(0, 0.2f, 0), Quat::identity());
    PlayerController& player = *playerObject.GetComponent<PlayerController>();
    PlayerPickup& pickup = *playerObject.GetComponent<PlayerPickup>();
    GameObject& ground = Box("Ground", {-10, -1, -10}, {10, 0, 1000});
    MainGameController& controller = MakeController(player);
    GameObject& ui = BuildMainGameUI();
    GamePlayHUDController& hud = *ui.Find("GamePlayHUD")->GetComponent<GamePlayHUDController>();
    PauseHUD& pauseHud = *ui.Find("PauseHUD")->GetComponent<PauseHUD>();
};

}  // namespace prism::test
