/*
 * Keeps the list of playing voices and mirrors each change to it in the backend. Start appends a
 * voice; StopAll and EndFrame remove voices, telling the backend as they go. The end of a clip is
 * worked out here from its length and the frame times, not asked of the backend, so it comes out
 * the same with any backend.
 */
#include "platform/audio/audio_system.hpp"

#include <stdexcept>

#include "platform/audio/audio_source.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {
constexpr std::size_t VOICE_CAPACITY = 64;
// Frame times are floats: a voice within a microsecond of its end is over.
constexpr double END_EPSILON = 1e-6;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("an audio system needs a backend");
    voices_.reserve(VOICE_CAPACITY);
}

AudioSystem* AudioSystem::Find() { return Engine::Current().GetSystem<AudioSystem>(); }

AudioSystem& AudioSystem::Require() {
    if (auto* s = Find()) return *s;
    throw std::logic_error("the engine has no audio system");
}

AudioSystem::VoiceId AudioSystem::Start(AudioSource& source, const ClipRef& clip, bool loop, bool oneShot,
                                        float volumeScale) {
    if (!clip) throw std::invalid_argument("cannot start a voice without a clip");
    // The old main voice goes before the new one starts, so a source has at most one; its
    // one-shots are left alone.
    if (!oneShot) {
        std::erase_if(voices_, [&](const Voice& v) {
            if (v.source.Get() != &source || v.oneShot) return false;
            backend_->Stop(v.id);
            return true;
        });
    }
    const VoiceId id = nextId_++;
    // The backend gets the finished product, while the voice keeps only the scale so that Refresh
    // can multiply again: volume 0.5 with scale 0.8 starts at 0.4, and raising the volume to 1
    // gives 0.8.
    backend_->Start(id, {clip, source.gameObject(), loop, oneShot, source.volume() * volumeScale, source.mute()});
    voices_.push_back({id, Ref<AudioSource>(&source), double(clip->length()), loop, oneShot, volumeScale});
    return id;
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.Get() != &source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.source.Get() == &source) return true;
    return false;
}

void AudioSystem::Refresh(const AudioSource& source) {
    for (const Voice& v : voices_) {
        if (v.source.Get() != &source) continue;
        backend_->SetVolume(v.id, source.volume() * v.volumeScale);
        backend_->SetMuted(v.id, source.mute());
    }
}

void AudioSystem::SetPaused(bool paused) {
    // The backend hears of real changes only, not of repeated calls.
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::EndFrame() {
    // Time left does not run down while paused, so a voice started during the pause still gets its
    // full length afterwards.
    if (paused_) return;
    const double dt = Time::unscaledDeltaTime();
    std::erase_if(voices_, [&](Voice& v) {
        // A source that vanished without stopping (it always stops when
        // disabled) still must not leave a voice behind.
        bool over = !v.source;
        // Looping voices never count down. With 0.02 second frames a 0.05 second clip goes to
        // 0.03, 0.01 and then below zero, so it ends in the third frame.
        if (!over && !v.loop) over = (v.remaining -= dt) <= END_EPSILON;
        if (over) backend_->Stop(v.id);
        return over;
    });
}

}  // namespace prism
