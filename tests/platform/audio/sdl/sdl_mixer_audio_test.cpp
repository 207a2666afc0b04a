/*
 * Runs the real mixer backend against SDL's disk driver and judges it by the samples that reach
 * the file. A test notes file positions while it starts and changes voices, closes the mixer, then
 * reads the file back and compares the peaks of those ranges. The driver writes in real time, so
 * the waits are real and the ranges approximate. The last test covers a mixer that gets no device.
 */
#include <gtest/gtest.h>

#include <SDL_audio.h>

#include <cstring>

#include "disk_audio.hpp"
#include "platform/audio/sdl/sdl_mixer_audio.hpp"
#include "platform/audio/synth_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace prism {
namespace {

// The 2 is the size in bytes of one 16-bit sample, a format SetUp insists on.
constexpr int BYTES_PER_SECOND = SdlMixerAudio::FREQUENCY * SdlMixerAudio::OUTPUT_CHANNELS * 2;

class MixerOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = std::make_unique<SdlMixerAudio>();
        // Skipping in SetUp also keeps the test body from running, so the bodies can rely on a
        // device.
        if (!mixer->hasDevice()) GTEST_SKIP() << "SDL's disk audio driver is not available here";
        ASSERT_EQ(mixer->deviceFormat(), AUDIO_S16SYS);
        ASSERT_EQ(mixer->deviceChannels(), SdlMixerAudio::OUTPUT_CHANNELS);
    }
    // A voice here is either looping or a one-shot, so the one flag sets both fields.
    AudioBackend::VoiceStart Voice(const ClipRef& clip, float volume, bool muted = false, bool loop = false) {
        return {clip, source, loop, !loop, volume, muted};
    }
    // Plays for `seconds` of real time from now and returns the range of samples written meanwhile.
    std::pair<std::size_t, std::size_t> Listen(double seconds) {
        const auto from = disk.Size();
        disk.WaitForGrowth(from, std::uintmax_t(seconds * BYTES_PER_SECOND));
        // Sizes are in bytes and samples take two, hence the halving. The range may run past the
        // time asked for, because its end is read after the wait.
        return {std::size_t(from / 2), std::size_t(disk.Size() / 2)};
    }

    // Being constructed before SetUp makes the mixer, disk has set the driver variables in time.
    // It is also destroyed after the mixer, as members go in reverse order. The test's own name
    // keeps the files apart.
    DiskAudio disk{testing::UnitTest::GetInstance()->current_test_info()->name()};
    Engine engine;
    GameObject& source = GameObject::Create("Speaker");
    std::unique_ptr<SdlMixerAudio> mixer;
    ClipRef tone = SynthClip::Tone("Tone", 440, 0.25f, {0.001f, 0.01f, 1, 0.01f}, Waveform::Square);
    ClipRef hum = SynthClip::Tone("Hum", 220, 0.5f, {0.001f, 0.01f, 1, 0.01f}, Waveform::Square);
};

TEST_F(MixerOnDisk, AVoiceSoundsAtItsVolumeAndStopsWhenItEnds) {
    auto before = Listen(0.1);
    mixer->Start(1, Voice(tone, 1.0f));
    auto playing = Listen(0.2);
    auto after = Listen(0.3);
    mixer.reset();  // closes the file
    auto samples = disk.Samples();
    EXPECT_EQ(DiskAudio::Peak(samples, before.first, before.second), 0) << "silence before";
    const int loud = DiskAudio::Peak(samples, playing.first, playing.second);
    // A full-volume square wave at 0.8 of its sustain level after the mixer's default master.
    EXPECT_GT(loud, 8000);
    // The start of this range may still hold the end of the 0.25 s tone, so only the last 4096
    // samples must be silent.
    EXPECT_EQ(DiskAudio::Peak(samples, after.second - 4096, after.second), 0) << "silent once the clip ended";
}

TEST_F(MixerOnDisk, VolumeMuteAndStopActOnTheVoice) {
    // The voice loops because the listening adds up to more than the 0.5 s clip; otherwise it
    // could fall silent by itself.
    mixer->Start(1, Voice(hum, 1.0f, false, true));
    auto full = Listen(0.15);
    mixer->SetVolume(1, 0.25f);
    Listen(0.05);  // what was mixed ahead at full volume
    auto quarter = Listen(0.15);
    mixer->SetMuted(1, true);
    Listen(0.05);
    auto muted = Listen(0.15);
    // Unmuting first makes sure that the silence measured next comes from Stop and not from the
    // mute.
    mixer->SetMuted(1, false);
    mixer->Stop(1);
    Listen(0.05);
    auto stopped = Listen(0.15);
    mixer->Stop(99);  // no such voice: nothing happens
    mixer.reset();
    auto s = disk.Samples();
    const int fullPeak = DiskAudio::Peak(s, full.first, full.second);
    const int quarterPeak = DiskAudio::Peak(s, quarter.first, quarter.second);
    EXPECT_GT(fullPeak, 8000);
    // Comparing the two peaks avoids depending on the mixer's absolute output level.
    EXPECT_NEAR(double(quarterPeak) / fullPeak, 0.25, 0.05);
    EXPECT_EQ(DiskAudio::Peak(s, muted.first, muted.second), 0);
    EXPECT_EQ(DiskAudio::Peak(s, stopped.first, stopped.second), 0) << "a stopped looping voice";
}

TEST(MixerWithoutDevice, RunsSilentlyAndSaysWhyOnce) {
    // The variable must be set before the mixer is made, since SDL picks its driver when audio
    // starts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    GameObject& source = GameObject::Create("Speaker");
    {
        // The inner scope destroys the mixer before the log is counted, so the single warning
        // allowed covers its whole life, including the calls made without a device.
        SdlMixerAudio mixer;
        EXPECT_FALSE(mixer.hasDevice());
        auto clip = SynthClip::Tone("Tone", 440, 0.1f);
        mixer.Start(1, {clip, source, false, true, 1, false});
        mixer.SetVolume(1, 0.5f);
        mixer.SetPaused(true);
        mixer.Stop(1);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "sound is off"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace prism
