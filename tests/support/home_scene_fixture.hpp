#pragma once
// The home scene as a player meets it: the real scenes and shared objects on
// the null audio device and a 1280x720 screen, one store across launches.
// Launch() starts a new "process" on the same store (a fresh engine, the
// per-process flags and caches forgotten) and loads Home, as the entry
// scene would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/rate_helper.hpp"
#include "audio/audio_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"

namespace prism::test {

inline constexpr float HOME_DT = 1.0f / 60;
inline constexpr const char* START_PANEL = "UI/HomeHUD/StartPanel";
inline constexpr const char* SETTING_PANEL = "UI/HomeHUD/SettingPanel";
inline constexpr const char* SELECT_PANEL = "UI/HomeHUD/SelectGamePanel";
inline constexpr const char* CONTROL_PANEL_CLOSE = "UI/GameControlPanel/Panel/Close";

class HomeSceneTest : public ::testing::Test {
protected:
    HomeSceneTest() { Screen::SetSize(1280, 720); }

    void Launch() {
        engine.reset();
        engine.emplace();
        audio = &AudioSystem::Install(*engine, std::make_unique<NullAudio>());
        AudioManager::ForgetCachedState();
        RateHelper::ForgetProcessState();
        RegisterScenes();
        CreatePreloads();
        SceneManager::LoadScene(HOME_SCENE_NAME);
        // Loaded at the end of the first frame, started in the second.
        Frame();
        Frame();
    }
    void Frame() { engine->Frame(HOME_DT); }
    void Seconds(float seconds) { engine->RunSeconds(seconds, HOME_DT); }

    GameObject* Find(const std::string& path) const { return SceneManager::GetActiveScene()->Find(path); }
    bool Shown(const std::string& path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Presses the button as a tap on it would, then lets the frame run.
    UIEventSystem::PressResult Click(const std::string& path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        Button* button = o ? o->GetComponent<Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        if (!button) return UIEventSystem::PressResult::Unreachable;
        const auto result = UIEventSystem::Current().PressButton(*button);
        Frame();
        return result;
    }
    // The first launch's control panel closed, the panels' clip played out.
    void CloseControlPanel() {
        ASSERT_EQ(Click(CONTROL_PANEL_CLOSE), UIEventSystem::PressResult::Pressed);
        Seconds(0.5f);
    }

    std::optional<Engine> engine;
    NullAudio* audio = nullptr;
};

}  // namespace prism::test
