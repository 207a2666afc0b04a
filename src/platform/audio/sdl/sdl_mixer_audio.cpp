/*
 * Plays voices on SDL_mixer channels. Each clip is converted once to the device's format and
 * cached by address, and a start puts the result on the first free channel, noting the voice id
 * there so that later calls can find it. If the device cannot be opened, the object still works
 * but starts nothing, so the game runs on without sound.
 */
#include "platform/audio/sdl/sdl_mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/log.hpp"

namespace prism {
namespace {
constexpr int CHUNK_FRAMES = 1024;
}

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("sound is off: SDL audio could not start: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_FRAMES) != 0) {
        Log::Warning(std::string("sound is off: no audio device could be opened: ") + Mix_GetError());
        // Undone here because the destructor does nothing when the device was not opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The device may settle on another rate or channel count than requested, so the real values
    // are read back; ChunkFor converts to these.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(MIXER_CHANNELS);
    mixerChannels_.resize(MIXER_CHANNELS);
    Log::Info("sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels");
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // The order matters: channels stop before their chunks are freed, the chunks go before the
    // bytes they point into, and the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::ReleaseExpiredClips() {
    for (auto it = converted_.begin(); it != converted_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const ClipRef& clip) {
    auto found = converted_.find(clip.get());
    // An address alone does not prove a match, because a new clip can be allocated where a dead
    // one was; an expired entry is therefore not used.
    if (found != converted_.end() && !found->second.clip.expired()) return found->second.chunk;
    // Also removes a stale entry at this clip's address, whose chunk would otherwise be
    // overwritten below without being freed.
    ReleaseExpiredClips();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, uint8_t(clip->channels()), clip->sampleRate(), format_,
                          uint8_t(channels_), frequency_) < 0) {
        Log::Error("clip \"" + clip->name() + "\" cannot be converted for the audio device: " + SDL_GetError());
        return nullptr;
    }
    const std::size_t sourceBytes = clip->samples().size() * sizeof(float);
    Converted c;
    c.clip = clip;
    // SDL converts in place, so the buffer must have room for the largest intermediate size. One
    // second of mono float at 22050 Hz is 88200 bytes, but becomes 176400 as 16-bit stereo at
    // 44100 Hz.
    c.bytes.resize(sourceBytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(c.bytes.data(), clip->samples().data(), sourceBytes);
    cvt.buf = c.bytes.data();
    cvt.len = int(sourceBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("clip \"" + clip->name() + "\" cannot be converted for the audio device: " + SDL_GetError());
        return nullptr;
    }
    c.bytes.resize(cvt.needed ? std::size_t(cvt.len_cvt) : sourceBytes);
    // The conversion needed room for its worst case (several times the
    // result for a long music clip); the mixer keeps only the result.
    c.bytes.shrink_to_fit();
    // The mixer does not copy these bytes, so this must follow the shrinking, which can move them.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), uint32_t(c.bytes.size()));
    if (!c.chunk) {
        Log::Error("clip \"" + clip->name() + "\" cannot be loaded into the mixer: " + Mix_GetError());
        return nullptr;
    }
    // The chunk points into the bytes, which stay where they are inside the map's node.
    return converted_.insert_or_assign(clip.get(), std::move(c)).first->second.chunk;
}

int SdlMixerAudio::ChannelOf(VoiceId id) const {
    // A channel keeps its last voice id after the sound has run out, hence the second test. A
    // paused channel still counts as playing, so its voice can be stopped or changed.
    for (std::size_t ch = 0; ch < mixerChannels_.size(); ++ch)
        if (mixerChannels_[ch].voice == id && Mix_Playing(int(ch))) return int(ch);
    return -1;
}

void SdlMixerAudio::ApplyVolume(int channel) {
    const Channel& c = mixerChannels_[std::size_t(channel)];
    // A one-shot's scale may push the volume above 1, so it is clamped: 0.5 gives 64 of the
    // mixer's 128 steps, and 1.5 gives 128.
    Mix_Volume(channel, c.muted ? 0 : int(std::lround(std::clamp(c.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::Start(VoiceId id, const VoiceStart& voice) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return;
    int channel = -1;
    for (int ch = 0; ch < int(mixerChannels_.size()) && channel < 0; ++ch)
        if (!Mix_Playing(ch)) channel = ch;
    if (channel < 0) {
        if (!busyReported_)
            Log::Warning("every mixer channel is busy; \"" + voice.clip->name() + "\" and other sounds are dropped");
        // Remembered so that a burst of sounds does not log a warning for each one dropped.
        busyReported_ = true;
        return;
    }
    // Set before playing, as the channel still has the volume of its previous sound and the new
    // one would begin with it.
    mixerChannels_[std::size_t(channel)] = {id, voice.volume, voice.muted};
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Error("clip \"" + voice.clip->name() + "\" cannot be played: " + Mix_GetError());
        // 0 matches no voice, since the AudioSystem numbers them from 1.
        mixerChannels_[std::size_t(channel)].voice = 0;
        return;
    }
    // The earlier pause reached only the channels playing at that time, so a new one has to be
    // held separately; resuming releases them all.
    if (paused_) Mix_Pause(channel);
}

void SdlMixerAudio::Stop(VoiceId id) {
    if (!open_) return;
    if (int ch = ChannelOf(id); ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerAudio::SetVolume(VoiceId id, float volume) {
    if (!open_) return;
    if (int ch = ChannelOf(id); ch >= 0) {
        mixerChannels_[std::size_t(ch)].volume = volume;
        ApplyVolume(ch);
    }
}

void SdlMixerAudio::SetMuted(VoiceId id, bool muted) {
    if (!open_) return;
    if (int ch = ChannelOf(id); ch >= 0) {
        mixerChannels_[std::size_t(ch)].muted = muted;
        ApplyVolume(ch);
    }
}

void SdlMixerAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace prism
