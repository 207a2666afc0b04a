#pragma once
// Sound through SDL_mixer: each voice plays on a mixer channel of its own,
// with the clip converted once to the device's format and kept while the
// clip lives. Volume and mute act on the voice's channel at once.
//
// Where no audio device can be opened (no sound card, no driver) the game
// runs silently: the reason is logged once, when the backend is made, and
// every call does nothing. SDL picks the device from SDL_AUDIODRIVER, so
// `SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=F` writes the mixed samples to F.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace prism {

class SdlMixerAudio final : public AudioBackend {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    // Voices that can sound at once; a start beyond that is dropped (and reported once).
    static constexpr int MIXER_CHANNELS = 32;

    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool hasDevice() const { return open_; }
    // The device's sample format (SDL's AUDIO_* value), rate and channel count; 0 without a device.
    uint16_t deviceFormat() const { return format_; }
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }

    void Start(VoiceId id, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetMuted(VoiceId id, bool muted) override;
    void SetPaused(bool paused) override;

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;
        float volume = 1;
        bool muted = false;
    };
    Mix_Chunk* ChunkFor(const ClipRef& clip);
    void ReleaseExpiredClips();
    // The channel playing the voice, or -1 once it has ended.
    int ChannelOf(VoiceId id) const;
    void ApplyVolume(int channel);

    bool open_ = false;
    bool paused_ = false;
    bool busyReported_ = false;
    uint16_t format_ = 0;
    int frequency_ = 0, channels_ = 0;
    std::vector<Channel> mixerChannels_;
    std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace prism
