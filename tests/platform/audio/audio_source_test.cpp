/*
 * Checks how audio sources start, change and end voices, using a backend that records plays
 * instead of making sound. Clips are silent and of known length, so a voice's life can be counted
 * in frames of 0.02 s. The backend's played() keeps the state at the moment of each start, while
 * voices() holds what is sounding now, and the tests compare the two. An AudioSystem has to be
 * installed in the engine before a source can play. The last tests cover playing without one and
 * the validation of clip data.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {

constexpr float DT = 0.02f;

// A silent clip of exactly `seconds` at 1000 samples per second.
ClipRef Clip(const std::string& name, float seconds) {
    // Adding 0.5 rounds to the nearest sample, so a product just under a whole number doesn't lose
    // one to truncation. The vector starts out as zeros, which is the silence.
    return std::make_shared<const AudioClip>(name, std::vector<float>(std::size_t(seconds * 1000 + 0.5f)), 1000, 1);
}

// The order of the members matters: the audio system is installed in a live engine, and the source
// needs its object, which needs its parent. The backend is handed over to Install, and the fixture
// keeps only a reference.
class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    GameObject& root = GameObject::Create("Player");
    GameObject& child = GameObject::Create("Audio", &root);
    AudioSource& source = child.AddComponent<AudioSource>();
    ClipRef shortClip = Clip("Coin", 0.1f);
    ClipRef music = Clip("GameMusic", 0.3f);

    // Frames run until `source` stops playing, at most `limit`.
    int FramesUntilSilent(int limit = 100) {
        int n = 0;
        // The limit keeps a looping or paused source from hanging the test; the count returned is
        // then the limit itself.
        while (source.isPlaying() && n < limit) {
            engine.Frame(DT);
            ++n;
        }
        return n;
    }
};

TEST_F(AudioSourceTest, NullAudioRecordsWhatPlayed) {
    // Three frames pass first so that the recorded frame number is 3 and not a default 0.
    engine.RunFrames(3, DT);
    source.clip = music;
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();
    // Muting after Play separates the two views: the record of the main clip still says unmuted,
    // while its live voice is muted. The one-shot starts afterwards and is recorded as muted.
    source.SetMute(true);
    source.PlayOneShot(shortClip, 0.5f);
    ASSERT_EQ(audio.played().size(), 2u);
    const auto& main = audio.played()[0];
    EXPECT_EQ(main.clip, "GameMusic");
    EXPECT_EQ(main.source, "Player/Audio");
    EXPECT_FALSE(main.oneShot);
    EXPECT_TRUE(main.loop);
    EXPECT_FLOAT_EQ(main.volume, 0.5f);
    EXPECT_FALSE(main.muted);
    EXPECT_EQ(main.frame, 3);
    const auto& shot = audio.played()[1];
    EXPECT_EQ(shot.clip, "Coin");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FALSE(shot.loop);
    EXPECT_FLOAT_EQ(shot.volume, 0.25f) << "source volume times the one-shot's scale";
    EXPECT_TRUE(shot.muted);
    EXPECT_EQ(audio.CountPlayed("Coin"), 1);
    ASSERT_NE(audio.FindVoice("GameMusic"), nullptr);
    EXPECT_TRUE(audio.FindVoice("GameMusic")->muted) << "mute reaches a voice that is already playing";
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsClipLength) {
    source.PlayOneShot(shortClip);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesUntilSilent(), 5) << "0.1 s at 0.02 s per frame";
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOneByOne) {
    source.PlayOneShot(shortClip);
    engine.RunFrames(2, DT);
    source.PlayOneShot(shortClip);
    EXPECT_EQ(audio.voices().size(), 2u);
    // The first shot has now had all five of its frames and is gone. The second has had three, so
    // two remain.
    engine.RunFrames(3, DT);
    EXPECT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(FramesUntilSilent(), 2);
}

TEST_F(AudioSourceTest, MainClipEndsUnlessLoopingAndStopEndsEverything) {
    source.clip = music;
    source.Play();
    // 0.3 s at 0.02 s per frame is 15 frames.
    EXPECT_EQ(FramesUntilSilent(), 15);

    source.loop = true;
    source.Play();
    source.PlayOneShot(shortClip);
    // 100 frames are 2 s, several times the length of the loop and far beyond the one-shot.
    engine.RunFrames(100, DT);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.voices().size(), 1u) << "the one-shot ended, the loop goes on";
    source.PlayOneShot(shortClip);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndLeavesOneShots) {
    source.clip = music;
    source.PlayOneShot(shortClip);
    source.Play();
    // After ten frames the one-shot is over and the main clip has five left. Play must replace
    // that voice, so the count below is 15 and not 5.
    engine.RunFrames(10, DT);
    source.Play();
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 2);
    EXPECT_EQ(audio.voices().size(), 1u) << "one main voice; the one-shot has ended";
    EXPECT_EQ(FramesUntilSilent(), 15) << "restarted from the beginning";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowedByPlayingVoices) {
    source.PlayOneShot(shortClip, 0.5f);
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // The voice must remember its own scale of 0.5: 0.8 * 0.5 = 0.4. Rescaling its previous volume
    // would fail here, because it has just been 0.
    source.SetVolume(0.8f);
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.4f);
    // NaN can't be clamped, so it is refused, and the volume set before stays.
    EXPECT_THROW(source.SetVolume(std::nanf("")), std::invalid_argument);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
}

TEST_F(AudioSourceTest, BadOneShotsThrowAndAMissingClipPlaysNothing) {
    EXPECT_THROW(source.PlayOneShot(nullptr), std::invalid_argument);
    EXPECT_THROW(source.PlayOneShot(shortClip, -0.1f), std::invalid_argument);
    EXPECT_THROW(source.PlayOneShot(shortClip, std::nanf("")), std::invalid_argument);
    // No clip has been set. Unlike a null one-shot this is no error, and the source just stays
    // silent.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStops) {
    source.clip = music;
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Emptying the log first ties the warning below to the calls made on the disabled source.
    Log::Clear();
    source.Play();
    source.PlayOneShot(shortClip);
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot play a disabled audio source: Player/Audio"));

    source.SetEnabled(true);
    source.Play();
    // The source sits on a child, so this shows that deactivating a parent stops it too.
    root.SetActive(false);
    EXPECT_TRUE(audio.voices().empty());

    root.SetActive(true);
    source.Play();
    Destroy(root);
    // Destroy is followed by a frame before the checks, which then expect both the backend and the
    // system to hold no voice.
    engine.Frame(DT);
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_EQ(engine.GetSystem<AudioSystem>()->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    auto& other = GameObject::Create("Music");
    // The object is inactive before the component is added, so clip and playOnAwake can be set
    // before the source wakes.
    other.SetActive(false);
    auto& bgm = other.AddComponent<AudioSource>();
    bgm.clip = music;
    bgm.playOnAwake = true;
    EXPECT_FALSE(bgm.isPlaying());
    other.SetActive(true);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(audio.played().back().source, "Music");
}

TEST_F(AudioSourceTest, SoundGoesOnAtTimeScaleZeroButHoldsWhileAudioIsPaused) {
    Time::SetTimeScale(0);
    source.PlayOneShot(shortClip);
    EXPECT_EQ(FramesUntilSilent(), 5);

    auto& system = *engine.GetSystem<AudioSystem>();
    source.PlayOneShot(shortClip);
    system.SetPaused(true);
    EXPECT_TRUE(audio.paused());
    // 50 frames are 1 s, ten times the clip's length. Pausing must hold its remaining time, so all
    // five frames are still due afterwards and isPlaying stays true meanwhile.
    engine.RunFrames(50, DT);
    EXPECT_TRUE(source.isPlaying());
    system.SetPaused(false);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(FramesUntilSilent(), 5);
}

TEST(AudioWithoutSystem, PlayingNeedsAnAudioSystem) {
    Engine engine;
    auto& source = GameObject::Create("S").AddComponent<AudioSource>();
    source.clip = Clip("Coin", 0.1f);
    // Without a system both ways of playing throw, but asking, stopping and setting the volume
    // still work.
    EXPECT_THROW(source.Play(), std::logic_error);
    EXPECT_THROW(source.PlayOneShot(source.clip), std::logic_error);
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    source.SetVolume(0.5f);
    EXPECT_THROW(AudioSystem(nullptr), std::invalid_argument);
    AudioSystem::Install(engine, std::make_unique<NullAudio>());
    EXPECT_THROW(AudioSystem::Install(engine, std::make_unique<NullAudio>()), std::logic_error);
}

TEST(AudioClipData, LengthAndValidation) {
    AudioClip stereo("Two", std::vector<float>(44100), 22050, 2);
    // 44100 samples in two channels are 22050 frames, which last 1 s at 22050 per second.
    EXPECT_EQ(stereo.frameCount(), 22050u);
    EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
    EXPECT_THROW(AudioClip("", {}, 22050, 1), std::invalid_argument);
    EXPECT_THROW(AudioClip("X", {}, 0, 1), std::invalid_argument);
    EXPECT_THROW(AudioClip("X", {}, 22050, 3), std::invalid_argument);
    // Three samples can't be divided into whole stereo frames.
    EXPECT_THROW(AudioClip("X", std::vector<float>(3), 22050, 2), std::invalid_argument);
}

}  // namespace
}  // namespace prism
