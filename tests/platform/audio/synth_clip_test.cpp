/*
 * Checks clip synthesis from note text to finished samples. Note names become frequencies,
 * ParseNotes turns beats at a tempo into notes in seconds, and Tone and Sequence render those into
 * samples that the tests measure by peaks, zero crossings and single values. Sample rates and note
 * lengths are picked so that the expected sample positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/synth_clip.hpp"

namespace prism {
namespace {

// Largest magnitude in the half-open range [from, to). The range is cut at the end of the samples,
// and an empty one gives 0.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Counts steps from below zero to zero or above, one per cycle of a plain tone. A clip that starts
// at zero gets no count for its first sample.
int RisingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SynthNotes, NoteNamesGiveEqualTemperedFrequencies) {
    const struct {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"A0", 27.5f},    {"C4", 261.626f}, {"C#4", 277.183f},
                 {"Db4", 277.183f}, {"B3", 246.942f}, {"Cb4", 246.942f}, {"E6", 1318.51f}};
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. Cb4 must equal B3, because the
    // octave number belongs to the letter before the flat lowers it.
    for (const auto& c : cases) EXPECT_NEAR(SynthClip::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A4x", "C##4"})
        EXPECT_THROW(SynthClip::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SynthNotes, ParseNotesReadsBeatsRestsAndGlides) {
    // At 120 beats per minute a beat lasts 0.5 s, so the half-beat rest takes 0.25 s and the
    // two-beat glide 1 s. The uneven spaces must not produce extra notes.
    auto notes = SynthClip::ParseNotes("  A4:1 R:0.5  C5>C6:2 ", 120);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0].frequency, 440.0f);
    EXPECT_FLOAT_EQ(notes[0].endFrequency, 440.0f);
    EXPECT_FLOAT_EQ(notes[0].seconds, 0.5f) << "a beat at 120 per minute";
    // A rest is a note of frequency 0 that still takes up time.
    EXPECT_FLOAT_EQ(notes[1].frequency, 0.0f);
    EXPECT_FLOAT_EQ(notes[1].seconds, 0.25f);
    EXPECT_NEAR(notes[2].frequency, 523.25f, 0.01f);
    EXPECT_NEAR(notes[2].endFrequency, 1046.5f, 0.01f);
    EXPECT_FLOAT_EQ(notes[2].seconds, 1.0f);
    EXPECT_TRUE(SynthClip::ParseNotes("", 60).empty());

    for (const char* bad : {"A4", "A4:", "A4:0", "A4:-1", "A4:x", "A4:1x", "Q4:1", "A4>:1", "A4>B:1"})
        EXPECT_THROW(SynthClip::ParseNotes(bad, 60), std::invalid_argument) << bad;
    EXPECT_THROW(SynthClip::ParseNotes("A4:1", 0), std::invalid_argument);
}

TEST(SynthTone, RendersTheToneForItsLengthAndEndsSilent) {
    // The attack covers 0.01 * 22050, about 220 samples. With no decay time the level then drops
    // straight to the sustain of 0.5.
    const Envelope env{0.01f, 0.0f, 0.5f, 0.01f};
    auto clip = SynthClip::Tone("Beep", 441.0f, 0.5f, env, Waveform::Sine, 22050);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frameCount(), 11025u);
    const auto& s = clip->samples();
    EXPECT_NEAR(RisingZeroCrossings(s), 220, 2) << "441 Hz for half a second";
    // A cycle is 22050 / 441 = 50 samples, so this window holds one whole cycle near the end of
    // the attack and is sure to include a crest.
    EXPECT_GT(Peak(s, 170, 220), 0.7f) << "the attack rises to full level before the sustain";
    // The window starts well after the attack and stops before the release, which begins near
    // sample 10800.
    EXPECT_NEAR(Peak(s, 2000, 9000), 0.5f, 0.01f) << "held at the sustain level";
    EXPECT_LT(std::abs(s.back()), 0.01f) << "released to silence";
    EXPECT_LT(Peak(s, 0, 3), 0.05f) << "starts from silence, no click";
}

TEST(SynthTone, WaveformsHaveTheirShapes) {
    // No attack, decay or release and full sustain, so the samples show the bare waveform. At
    // 10000 samples per second a 100 Hz cycle is 100 samples: index 50 is half a cycle, index 25 a
    // quarter.
    const Envelope flat{0, 0, 1, 0};
    auto square = SynthClip::Tone("Sq", 100, 0.1f, flat, Waveform::Square, 10000);
    for (float v : square->samples()) EXPECT_EQ(std::abs(v), 1.0f);
    auto saw = SynthClip::Tone("Saw", 100, 0.1f, flat, Waveform::Saw, 10000);
    EXPECT_NEAR(saw->samples()[0], -1.0f, 1e-6);
    EXPECT_NEAR(saw->samples()[50], 0.0f, 1e-4);
    auto tri = SynthClip::Tone("Tri", 100, 0.1f, flat, Waveform::Triangle, 10000);
    EXPECT_NEAR(tri->samples()[25], 0.0f, 1e-4);
    EXPECT_NEAR(tri->samples()[50], 1.0f, 1e-4);
    auto noiseA = SynthClip::Tone("N", 4000, 0.1f, flat, Waveform::Noise, 10000);
    auto noiseB = SynthClip::Tone("N", 4000, 0.1f, flat, Waveform::Noise, 10000);
    EXPECT_EQ(noiseA->samples(), noiseB->samples()) << "noise renders the same every time";
    EXPECT_GT(Peak(noiseA->samples(), 0, 1000), 0.5f);
}

TEST(SynthSequence, TracksMixAndTheLongestSetsTheLength) {
    const Envelope flat{0, 0, 1, 0};
    // At 60 beats per minute a beat is one second: this track lasts 2 s with its rest, the other
    // 0.5 s. The longer gives 2000 frames at 1000 per second.
    SynthTrack high{Waveform::Square, flat, 0.7f, SynthClip::ParseNotes("A4:1 R:1", 60)};
    SynthTrack low{Waveform::Square, flat, 0.7f, SynthClip::ParseNotes("A4:0.5", 60)};
    auto clip = SynthClip::Sequence("Mix", {high, low}, 1000);
    EXPECT_EQ(clip->frameCount(), 2000u);
    const auto& s = clip->samples();
    EXPECT_FLOAT_EQ(s[0], 1.0f) << "0.7 + 0.7 is held to 1";
    // The low track ended at sample 500, so the high one sounds alone here. The sign depends on
    // where the square is in its cycle.
    EXPECT_FLOAT_EQ(std::abs(s[700]), 0.7f);
    EXPECT_FLOAT_EQ(s[1500], 0.0f) << "the rest is silent";
}

TEST(SynthSequence, ShortNotesShrinkTheirEnvelopeAndEndSilent) {
    // Attack and release together ask for 0.4 s of a 0.1 s note. Shrunk to fit, they meet at
    // sample 50 of 100, and the square wave's magnitude shows the envelope directly.
    const Envelope slow{0.2f, 0.0f, 1.0f, 0.2f};
    auto clip = SynthClip::Tone("Blip", 100, 0.1f, slow, Waveform::Square, 1000);
    const auto& s = clip->samples();
    EXPECT_NEAR(Peak(s, 45, 55), 1.0f, 0.05f) << "reaches full level at the middle";
    EXPECT_LT(std::abs(s.back()), 0.05f);
}

TEST(SynthSequence, RefusesDataItCannotRender) {
    const SynthTrack ok{Waveform::Sine, {}, 1, {{440, 440, 0.1f}}};
    // Applies one change to a copy of the valid track, so each refusal has a single cause.
    auto with = [&](auto change) {
        SynthTrack t = ok;
        change(t);
        return std::vector<SynthTrack>{t};
    };
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.envelope.attack = -1; })), std::invalid_argument);
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.envelope.sustain = 1.5f; })), std::invalid_argument);
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.volume = -1; })), std::invalid_argument);
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.notes[0].seconds = 0; })), std::invalid_argument);
    // Zero would not do here, since it means a rest.
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.notes[0].frequency = -5; })), std::invalid_argument);
    EXPECT_THROW(SynthClip::Sequence("X", with([](SynthTrack& t) { t.notes.clear(); })), std::invalid_argument);
    EXPECT_THROW(SynthClip::Sequence("X", {ok}, 0), std::invalid_argument);
    EXPECT_THROW(SynthClip::Tone("", 440, 0.1f), std::invalid_argument) << "clips need names";
}

}  // namespace
}  // namespace prism
