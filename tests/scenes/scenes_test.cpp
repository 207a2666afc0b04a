/*
 * Loads the program's scenes on an engine with a silent audio backend and checks that they build
 * without logged errors. The fixture registers the scenes first, since loading goes by registered
 * name. The tests then either create the shared preloads themselves or load the entry scene, and
 * look up the resulting singletons and scene objects.
 */
#include <gtest/gtest.h>

#include "app/app_entry.hpp"
#include "app/bt_game_delegate.hpp"
#include "app/game.hpp"
#include "app/game_controller.hpp"
#include "app/singleton_hub.hpp"
#include "audio/audio_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "ui/home_controller.hpp"

namespace prism {
namespace {

constexpr float DT = 1.0f / 60;

class ScenesTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so the engine and its audio already exist
    // when the scenes are registered.
    ScenesTest() { RegisterScenes(); }
    Engine engine;
    // Declared after the engine because Install needs it; ownership of the backend is handed over
    // and only a reference is kept here.
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
};

TEST_F(ScenesTest, EveryListedSceneIsRegisteredAndBuildsCleanly) {
    // As after the entry scene, which every program starts in or stands in for.
    CreatePreloads();
    for (const auto& name : SceneNames()) {
        ASSERT_TRUE(SceneManager::IsRegistered(name)) << name;
        SceneManager::LoadScene(name);
        engine.Frame(DT);
        // Checked after a frame, so a scene that switches to another one at once would fail as
        // well.
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), name);
    }
    // Levels are ordered, so warnings pass while errors and anything above them fail.
    for (const LogEntry& e : Log::Entries()) EXPECT_LT(e.level, LogLevel::Error) << e.message;
}

TEST_F(ScenesTest, EntryTakesItsTunablesFromContent) {
    SceneManager::LoadScene(ENTRY_SCENE_NAME);
    engine.Frame(DT);
    auto* entry = FindObjectOfType<AppEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GameSceneName, HOME_SCENE_NAME);
    EXPECT_FALSE(entry->networkTestPingAddress.empty());
    EXPECT_EQ(entry->networkTestUrls.size(), 2u);
    EXPECT_NE(entry->progressSlider.Get(), nullptr);
    EXPECT_EQ(entry->preloads.size(), Preloads().size());
}

TEST_F(ScenesTest, EntryLoadsHomeWithTheSharedObjectsKept) {
    SceneManager::LoadScene(ENTRY_SCENE_NAME);
    // Three seconds are about 180 frames, within which the entry scene must have moved on to home
    // by itself.
    engine.RunSeconds(3, DT);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), HOME_SCENE_NAME);
    ASSERT_NE(FindObjectOfType<HomeController>(), nullptr);
    EXPECT_EQ(GameController::Instance(), nullptr) << "no run before a card starts one";
    ASSERT_NE(BTGameDelegate::Instance(), nullptr);
    // Belonging to this scene is what lets the object outlive the change from entry to home.
    EXPECT_EQ(BTGameDelegate::Instance()->gameObject().scene(), &engine.DontDestroyOnLoadScene());
    EXPECT_EQ(AudioManager::playingBGMName(), "MenuMusic") << "the first launch switched music on";
    EXPECT_NE(audio.FindVoice("MenuMusic"), nullptr);
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_NE(SingletonHub::Instance(), nullptr);
    EXPECT_EQ(SingletonHub::Instance()->gameObject().scene(), &engine.DontDestroyOnLoadScene());
    for (const LogEntry& e : Log::Entries()) EXPECT_LT(e.level, LogLevel::Error) << e.message;
}

TEST_F(ScenesTest, PreloadsMadeTwiceKeepOneOfEach) {
    CreatePreloads();
    Game* game = Game::Instance();
    SingletonHub* hub = SingletonHub::Instance();
    CreatePreloads();
    engine.Frame(DT);
    // The pointers must be the old ones: the first set stays and the second gives way.
    EXPECT_EQ(Game::Instance(), game);
    EXPECT_EQ(SingletonHub::Instance(), hub);
    std::vector<SingletonHub*> hubs;
    // Passing true includes inactive objects, so a duplicate that was merely switched off would
    // still be counted.
    engine.FindObjectsOfType(hubs, true);
    EXPECT_EQ(hubs.size(), 1u);
}

}  // namespace
}  // namespace prism
