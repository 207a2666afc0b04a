#pragma once
// A component that plays clips from its object: one main clip (Play, Stop,
// optionally looping) and any number of overlapping one-shots. Volume and mute
// apply to everything the source is playing, at once. Playing needs an
// AudioSystem on the engine (AudioSystem::Install adds one).
//
// A source stops everything it plays when it is disabled, deactivated or
// destroyed. With `playOnAwake` it starts its clip whenever it becomes active
// and enabled; that is off by default, because most of the game's sources are
// carriers of an effect clip that is played on demand.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace prism {

class AudioSource : public Component {
public:
    ClipRef clip;
    // Read when Play starts the clip.
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    // Clamped to 0..1; NaN throws std::invalid_argument.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts `clip` from the beginning, replacing the main clip if it is
    // playing (one-shots go on). Does nothing without a clip. Playing a
    // disabled or inactive source logs a warning and plays nothing.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays `oneShot` once over whatever else is playing, at volume() times
    // `volumeScale`. A null clip, or a negative or NaN scale, throws
    // std::invalid_argument.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    // True while the main clip or any one-shot is playing.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay() const;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace prism
