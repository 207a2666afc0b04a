#pragma once
// The engine's audio facility: it keeps the voices that audio sources are
// playing, ends each non-looping voice once its clip has played through, and
// passes starts, stops, volume and mute to its backend.
//
// Voices run on unscaled time: sound goes on while the game's time scale is 0
// (a paused game keeps its music). SetPaused holds every voice where it is,
// for when the whole application is sent to the background.
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    using VoiceId = AudioBackend::VoiceId;

    // Throws std::invalid_argument for a null backend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Adds an AudioSystem with `backend` to `engine` and returns the backend.
    // Throws std::logic_error if the engine already has an audio system.
    template <class B>
    static B& Install(Engine& engine, std::unique_ptr<B> backend) {
        if (engine.GetSystem<AudioSystem>()) throw std::logic_error("the engine already has an audio system");
        B& ref = *backend;
        engine.AddSystem<AudioSystem>(std::move(backend));
        return ref;
    }

    // The current engine's audio system, or null.
    static AudioSystem* Find();
    // The current engine's audio system; throws std::logic_error when it has none.
    static AudioSystem& Require();

    AudioBackend& backend() const { return *backend_; }

    // Starts `clip` on `source`; a main voice (not a one-shot) replaces the
    // source's current main voice.
    VoiceId Start(AudioSource& source, const ClipRef& clip, bool loop, bool oneShot, float volumeScale);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // Passes a changed volume or mute flag of `source` on to its voices.
    void Refresh(const AudioSource& source);

    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    std::size_t voiceCount() const { return voices_.size(); }

    void EndFrame() override;

private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        double remaining;          // seconds left, for voices that end
        bool loop;
        bool oneShot;
        float volumeScale;
    };

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace prism
