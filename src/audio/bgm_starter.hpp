#pragma once
// Asks the audio manager for a scene's tune when the scene starts, after an
// optional delay on game time (a paused game holds the countdown).
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace prism {

class BGMStarter : public Component {
public:
    ClipRef bgmClip;
    // Seconds of game time before the tune is asked for; 0 asks at once.
    float delay = 0;
    // Factor applied to the music volume for this tune.
    float volume = 1;

    // A given clip replaces bgmClip; without a clip (given or held) nothing happens.
    void StartBGMWithAudioManager(ClipRef audioClip = nullptr);

    void Start() override { StartBGMWithAudioManager(); }
};

}  // namespace prism
