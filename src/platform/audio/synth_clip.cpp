/*
 * Renders note data into mono float samples by direct synthesis. Sequence validates the tracks,
 * sizes one buffer for the longest, lets Render add each track into it and clamps the sum; Tone is
 * a Sequence of one note. ParseNotes builds the note lists from text, with NoteFrequency reading
 * the pitches. Nothing is kept between calls, and unusable data throws std::invalid_argument
 * before a sample is written.
 */
#include "platform/audio/synth_clip.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace prism {
namespace {

constexpr double TWO_PI = 6.283185307179586;

void Check(bool ok, const std::string& clip, const std::string& what) {
    if (!ok) throw std::invalid_argument("synth clip " + clip + ": " + what);
}

// The finite test matters for infinity, which would pass `v >= 0`; NaN fails either way.
bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }

// Deterministic noise that leaves the game's own random source alone.
class NoiseSource {
public:
    // A zero state would stay zero through the shifts and xors below, so a zero seed becomes 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which this maps to about -1 up to 1.
        return float(double(state_) / 2147483647.5 - 1.0);
    }

private:
    std::uint32_t state_;
};

// `phase` is the position within one period, 0 up to but not including 1. The triangle gives -1 at
// phase 0, 0 at 0.25 and 1 at 0.5. `held` matters for noise alone, whose level Render changes once
// a period.
float Wave(Waveform wave, double phase, float held) {
    switch (wave) {
        case Waveform::Sine: return float(std::sin(TWO_PI * phase));
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return float(1.0 - 4.0 * std::abs(phase - 0.5));
        case Waveform::Saw: return float(2.0 * phase - 1.0);
        case Waveform::Noise: return held;
    }
    return 0;
}

// The envelope's level `t` seconds into a note of `length` seconds.
float Level(const Envelope& e, double t, double length) {
    // With attack and release of 0.03 s each in a note of 0.03 s, k is 0.5 and both become 0.015
    // s, so the fade starts just as the attack ends.
    double attack = e.attack, release = e.release;
    if (attack + release > length && attack + release > 0) {
        const double k = length / (attack + release);
        attack *= k;
        release *= k;
    }
    // A zero attack or decay makes its own test false, so neither division is reached with a zero
    // divisor.
    auto before = [&](double at) {
        if (at < attack) return at / attack;
        if (at < attack + e.decay) return 1.0 - (1.0 - e.sustain) * (at - attack) / e.decay;
        return double(e.sustain);
    };
    // The fade starts from the level reached at this moment, even in the middle of the decay, so
    // there is no jump. For a 1 s note held at 0.8 with a release of 0.2 s, the level at 0.9 s is
    // 0.8 * 0.1 / 0.2 = 0.4.
    const double releaseStart = length - release;
    if (t < releaseStart) return float(before(t));
    return release > 0 ? float(before(releaseStart) * (length - t) / release) : 0.0f;
}

void CheckTrack(const SynthTrack& track, const std::string& name) {
    const Envelope& e = track.envelope;
    Check(NonNegative(e.attack) && NonNegative(e.decay) && NonNegative(e.release), name,
          "envelope times must be zero or more");
    Check(std::isfinite(e.sustain) && e.sustain >= 0 && e.sustain <= 1, name, "sustain must be within 0..1");
    Check(NonNegative(track.volume), name, "track volume must be zero or more");
    // The positive length also keeps Render's division by `note.seconds` defined.
    for (const SynthNote& n : track.notes)
        Check(NonNegative(n.frequency) && NonNegative(n.endFrequency) && std::isfinite(n.seconds) && n.seconds > 0,
              name, "notes need a frequency of zero or more and a positive length");
}

// Adds to `out` rather than overwriting it, which is how tracks mix. `out` must reach the rounded
// end of this track.
void Render(const SynthTrack& track, std::uint32_t seed, int sampleRate, std::vector<float>& out) {
    NoiseSource noise(seed);
    double start = 0;
    for (const SynthNote& note : track.notes) {
        // Both ends are rounded from the running total, so neighbouring notes share a boundary and
        // rounding errors don't build up. Three notes of 2.205 samples each end at samples 2, 4
        // and 7.
        const auto first = std::size_t(std::llround(start * sampleRate));
        start += note.seconds;
        const auto end = std::size_t(std::llround(start * sampleRate));
        // A rest has already moved `start` on; its samples keep what other tracks added.
        if (note.frequency <= 0) continue;
        double phase = 0;
        float held = noise.Next();
        for (std::size_t i = first; i < end; ++i) {
            const double t = double(i - first) / sampleRate;
            const double f = note.frequency + (note.endFrequency - note.frequency) * (t / note.seconds);
            out[i] += track.volume * Level(track.envelope, t, note.seconds) * Wave(track.wave, phase, held);
            // Summing the phase step by step keeps the wave continuous while the frequency glides.
            phase += f / sampleRate;
            if (phase >= 1.0) {
                // Dropping the whole part also copes with a step longer than one period. Noise
                // takes a new level at each wrap: at 441 Hz and 22050 samples a second, about
                // every 50 samples.
                phase -= std::floor(phase);
                held = noise.Next();
            }
        }
    }
}

// Adds the lengths in the same order and precision as Render, so the buffer sized from it ends
// where the longest track's last note does.
double TrackSeconds(const SynthTrack& t) {
    double s = 0;
    for (const SynthNote& n : t.notes) s += n.seconds;
    return s;
}

}  // namespace

ClipRef SynthClip::Tone(std::string name, float frequency, float seconds, const Envelope& envelope, Waveform wave,
                        int sampleRate) {
    SynthTrack track{wave, envelope, 1.0f, {{frequency, frequency, seconds}}};
    return Sequence(std::move(name), {track}, sampleRate);
}

void SynthClip::Validate(const std::string& name, const std::vector<SynthTrack>& tracks, int sampleRate) {
    Check(sampleRate > 0, name, "sample rate must be positive");
    double seconds = 0;
    for (const SynthTrack& t : tracks) {
        CheckTrack(t, name);
        seconds = std::max(seconds, TrackSeconds(t));
    }
    // A track without notes is accepted as long as another track has some.
    Check(seconds > 0, name, "no notes to render");
}

ClipRef SynthClip::Sequence(std::string name, const std::vector<SynthTrack>& tracks, int sampleRate) {
    Validate(name, tracks, sampleRate);
    double seconds = 0;
    for (const SynthTrack& t : tracks) seconds = std::max(seconds, TrackSeconds(t));
    std::vector<float> samples(std::size_t(std::llround(seconds * sampleRate)), 0.0f);
    // A fixed start makes every rendering of the same data identical, while the step per track
    // keeps two noise tracks in one clip from being copies of each other.
    std::uint32_t seed = 0x9E3779B9u;
    for (const SynthTrack& t : tracks) Render(t, seed++, sampleRate, samples);
    // Two full-volume tracks peaking together sum to 2 and are cut to 1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate, 1);
}

float SynthClip::NoteFrequency(std::string_view note) {
    auto fail = [&] { throw std::invalid_argument("not a note: \"" + std::string(note) + "\""); };
    // Semitones above C within an octave, for the letters C D E F G A B.
    static constexpr int LETTER_SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The size test comes first, so that the first two characters exist before they are read.
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') fail();
    int semitone = LETTER_SEMITONES[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    // Exactly one digit must remain. The length is compared before `note[i]` is read, so "C#"
    // fails here without reading past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') fail();
    const int octave = note[i] - '0';
    // Semitones from A4, which is 9 above C4. C4 gives 0 + 0 - 9 = -9, about 261.63 Hz; A5 gives
    // 12 + 9 - 9 = 12, which is 880 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return float(440.0 * std::pow(2.0, fromA4 / 12.0));
}

// Reads the text token by token and throws at the first faulty one, so no partial list is
// returned. `tempo` is in beats per minute: at 120, "A4:2" lasts 2 * 60 / 120 = 1 second.
std::vector<SynthNote> SynthClip::ParseNotes(std::string_view text, float tempo) {
    if (!std::isfinite(tempo) || tempo <= 0)
        throw std::invalid_argument("tempo must be positive, not " + std::to_string(tempo));
    std::vector<SynthNote> notes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') { ++pos; continue; }
        // For the last token find returns npos, which min cuts back to the end of the text.
        const std::size_t stop = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, stop - pos);
        pos = stop;
        auto fail = [&](const std::string& why) {
            throw std::invalid_argument("note \"" + std::string(token) + "\": " + why);
        };
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) fail("expected NAME:BEATS");
        const std::string_view pitch = token.substr(0, colon), beatsText = token.substr(colon + 1);
        float beats = 0;
        auto [end, ec] = std::from_chars(beatsText.data(), beatsText.data() + beatsText.size(), beats);
        // Comparing `end` rejects trailing characters, as in "2x". from_chars accepts "inf" and
        // "nan", so the value itself is tested too.
        if (ec != std::errc() || end != beatsText.data() + beatsText.size() || !(beats > 0) || !std::isfinite(beats))
            fail("beats must be a positive number");
        // Both frequencies start at zero, which is already a rest, so "R" needs no more work.
        SynthNote n{0, 0, beats * 60.0f / tempo};
        if (pitch != "R") {
            const std::size_t arrow = pitch.find('>');
            try {
                n.frequency = NoteFrequency(pitch.substr(0, arrow));
                n.endFrequency = arrow == std::string_view::npos ? n.frequency : NoteFrequency(pitch.substr(arrow + 1));
            } catch (const std::invalid_argument& e) {
                // Thrown again so that the message names the whole token as well as the pitch that
                // failed.
                fail(e.what());
            }
        }
        notes.push_back(n);
    }
    return notes;
}

}  // namespace prism
