#pragma once
// A backend without sound that records what played, for tests and the sim:
// every start (clip, source object path, one-shot or main, looping, volume,
// mute, frame number) and the voices sounding now with their current volume
// and mute flag.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace prism {

class NullAudio final : public AudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        std::string source;  // object path, "Root/Child"
        bool oneShot;
        bool loop;
        float volume;
        bool muted;
        std::int64_t frame;
    };
    struct Voice {
        VoiceId id;
        std::string clip;
        std::string source;
        bool oneShot;
        bool loop;
        float volume;
        bool muted;
    };

    // The most recent starts, oldest first (older ones are dropped past a
    // fixed limit so a long sim run keeps bounded memory).
    const std::deque<PlayRecord>& played() const { return played_; }
    // How many recorded starts were of `clip`.
    int CountPlayed(std::string_view clip) const;
    void ClearPlayed() { played_.clear(); }

    const std::vector<Voice>& voices() const { return voices_; }
    // The sounding voice of `clip`, or null (the latest if several).
    const Voice* FindVoice(std::string_view clip) const;
    bool paused() const { return paused_; }

    void Start(VoiceId id, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetMuted(VoiceId id, bool muted) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    static constexpr std::size_t MAX_RECORDS = 20000;

private:
    Voice* Find(VoiceId id);
    std::deque<PlayRecord> played_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace prism
