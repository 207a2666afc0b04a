/*
 * Checks how a scene's starter hands its clip to the shared audio manager: when it asks, at what
 * volume, and what happens when that tune is already playing. The fixture puts starters on bare
 * objects or into registered scenes, steps the engine in fixed frames and reads back what was
 * played. The starter's fields must be set before a frame runs, because it acts on them in its
 * first one.
 */
#include "audio_fixture.hpp"

#include "audio/bgm_starter.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {
using test::Clip;
using test::DT;

class BGMStarterTest : public test::AudioManagerTest {
protected:
    BGMStarter& AddStarter(ClipRef clip, float delay = 0, float volume = 1) {
        auto& starter = GameObject::Create("BGM").AddComponent<BGMStarter>();
        starter.bgmClip = std::move(clip);
        starter.delay = delay;
        starter.volume = volume;
        return starter;
    }
    // A scene whose starter asks for a tune of `tuneName` (each scene has its own clip object).
    void RegisterScene(const std::string& scene, const std::string& tuneName) {
        // The tune name is captured by value because the builder runs at load time, after the
        // caller's string may be gone.
        SceneManager::Register(scene, [this, tuneName](Scene&) { AddStarter(Clip(tuneName, 2.0f)); });
    }
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        engine.RunFrames(2, DT);
    }
};

TEST_F(BGMStarterTest, AsksForTheSceneTuneOnItsFirstFrameAtItsVolume) {
    SwitchBothOn();
    AddStarter(Clip("MenuMusic"), 0, 0.4f);
    EXPECT_TRUE(audio.played().empty()) << "not before its first frame";
    engine.Frame(DT);
    ASSERT_EQ(audio.CountPlayed("MenuMusic"), 1);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.4f);
    EXPECT_EQ(audio.played()[0].source, "AudioManager");
}

TEST_F(BGMStarterTest, ScenesAskingForTheSameTuneByNameKeepItPlaying) {
    SwitchBothOn();
    RegisterScene("Home", "MenuMusic");
    RegisterScene("Levels", "MenuMusic");
    RegisterScene("MainGame", "GameMusic");
    Load("Home");
    Load("Levels");
    EXPECT_EQ(audio.CountPlayed("MenuMusic"), 1);
    EXPECT_TRUE(music.isPlaying());
    Load("MainGame");
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 1);
    EXPECT_EQ(audio.played().back().frame, engine.time.frameCount - 1) << "started from the start on arrival";
    // One voice left means the menu tune was replaced, not mixed with the new one.
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices()[0].clip, "GameMusic");
}

TEST_F(BGMStarterTest, ADelayedTuneWaitsOnGameTimeAndHoldsWhilePaused) {
    SwitchBothOn();
    AddStarter(Clip("GameMusic"), 1.0f);
    engine.RunSeconds(0.5, DT);
    Time::SetTimeScale(0);
    engine.RunSeconds(5, DT);
    EXPECT_TRUE(audio.played().empty()) << "the countdown stands still while paused";
    Time::SetTimeScale(1);
    // 0.5 s before the pause and 0.44 s after it make 0.94 s, just short of the delay of 1; the
    // next 0.1 s crosses it.
    engine.RunSeconds(0.44, DT);
    EXPECT_TRUE(audio.played().empty());
    engine.RunSeconds(0.1, DT);
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 1);
}

TEST_F(BGMStarterTest, AGivenClipReplacesTheHeldOneAndNoClipDoesNothing) {
    SwitchBothOn();
    auto& starter = AddStarter(nullptr);
    engine.Frame(DT);
    EXPECT_TRUE(audio.played().empty());
    starter.StartBGMWithAudioManager(Clip("GameMusic"));
    EXPECT_EQ(starter.bgmClip->name(), "GameMusic");
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 1);
    // Called without a clip, it asks again for the held one, now GameMusic, so the count stays at
    // 1.
    starter.StartBGMWithAudioManager();
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 1) << "the same tune goes on";
}

}  // namespace
}  // namespace prism
