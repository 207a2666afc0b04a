/*
 * Holds a source's settings and forwards the work to the current engine's AudioSystem, which keeps
 * the voices. Starting a sound requires that system and throws without it, whereas stopping,
 * changing volume or mute and asking what plays work without one.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"

namespace prism {

void AudioSource::SetVolume(float volume) {
    // Has to come before the clamp, which would let NaN through because its comparisons are all
    // false.
    if (std::isnan(volume)) throw std::invalid_argument("audio source volume is not a number: " + Describe());
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* system = AudioSystem::Find()) system->Refresh(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (auto* system = AudioSystem::Find()) system->Refresh(*this);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled() && !IsDestroying()) return true;
    Log::Warning("cannot play a disabled audio source: " + Describe());
    return false;
}

void AudioSource::Play() {
    // The clip is tested first so that a source without one stays quiet instead of logging the
    // warning.
    if (!clip || !CanPlay()) return;
    AudioSystem::Require().Start(*this, clip, loop, false, 1.0f);
}

void AudioSource::Stop() {
    if (auto* system = AudioSystem::Find()) system->StopAll(*this);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) throw std::invalid_argument("PlayOneShot without a clip on " + Describe());
    if (std::isnan(volumeScale) || volumeScale < 0)
        throw std::invalid_argument("PlayOneShot volume scale " + std::to_string(volumeScale) + " on " + Describe());
    // Comes after the argument checks, so a bad call throws even on a disabled source.
    if (!CanPlay()) return;
    AudioSystem::Require().Start(*this, oneShot, false, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    auto* system = AudioSystem::Find();
    return system && system->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace prism
