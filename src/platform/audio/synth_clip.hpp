#pragma once
// A small synthesiser that renders note data into mono clips, so the game's
// effects and music need no recorded files. A clip is one or more tracks
// mixed together; a track plays its notes one after another with one
// waveform, one envelope and one volume.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace prism {

enum class Waveform {
    Sine,
    Square,
    Triangle,
    Saw,
    // Random levels held for one period of the note's frequency: high notes
    // hiss, low notes rumble. The same data always renders the same samples.
    Noise,
};

// Shapes each note: rises to full level over `attack` seconds, falls to
// `sustain` (0..1) over `decay`, holds, and fades to silence over the last
// `release` seconds of the note. A note shorter than attack + release
// shortens both in proportion, so every note ends silent and a track's
// length is exactly the sum of its notes (music loops without a seam).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.03f;
};

struct SynthNote {
    float frequency = 0;     // Hz at the start; 0 is a rest
    float endFrequency = 0;  // Hz at the end, gliding linearly from `frequency`
    float seconds = 0;
};

struct SynthTrack {
    Waveform wave = Waveform::Sine;
    Envelope envelope;
    float volume = 1;
    std::vector<SynthNote> notes;
};

class SynthClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 22050;

    // Each throws std::invalid_argument for data it cannot render (negative
    // or non-finite values, a sustain outside 0..1, a sample rate that is not
    // positive, a clip without notes).
    static ClipRef Tone(std::string name, float frequency, float seconds, const Envelope& envelope = {},
                        Waveform wave = Waveform::Sine, int sampleRate = DEFAULT_SAMPLE_RATE);
    // The tracks mixed (summed, then held to -1..1); as long as the longest track.
    static ClipRef Sequence(std::string name, const std::vector<SynthTrack>& tracks,
                            int sampleRate = DEFAULT_SAMPLE_RATE);
    // Throws what Sequence would throw for this data, without rendering it.
    static void Validate(const std::string& name, const std::vector<SynthTrack>& tracks, int sampleRate);

    // "A4" is 440 Hz; C4 is middle C; "#" sharpens and "b" flattens
    // ("C#5", "Eb3"); octaves 0..9. Throws std::invalid_argument otherwise.
    static float NoteFrequency(std::string_view note);
    // Space-separated notes "NAME:BEATS", where NAME is a note, "R" for a rest
    // or "FROM>TO" for a glide ("C5>C6:2"), and a beat lasts 60 / `tempo`
    // seconds. Throws std::invalid_argument naming the faulty token.
    static std::vector<SynthNote> ParseNotes(std::string_view text, float tempo);
};

}  // namespace prism
