#pragma once
// Where sound goes: the null backend that records what played (tests, the
// sim), SDL_mixer on the desktop, Web Audio in the browser. The AudioSystem
// decides when each voice starts and ends and tells the backend; a backend
// only makes (or records) the sound.
#include <cstdint>

#include "platform/audio/audio_clip.hpp"

namespace prism {

class GameObject;

class AudioBackend {
public:
    // Chosen by the AudioSystem, never reused within a run.
    using VoiceId = std::uint64_t;

    struct VoiceStart {
        ClipRef clip;               // never null
        const GameObject& source;   // the object of the playing AudioSource
        bool loop;
        bool oneShot;
        float volume;               // the source's volume times the one-shot's scale
        bool muted;
    };

    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning.
    virtual void Start(VoiceId id, const VoiceStart& voice) = 0;
    // Stops a voice; a voice that already fell silent by itself is fine.
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetMuted(VoiceId id, bool muted) = 0;
    // Holds every voice where it is, or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace prism
