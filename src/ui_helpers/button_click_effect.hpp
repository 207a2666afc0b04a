#pragma once
// A click sound for the button on the same object: every click plays
// `effectClip` at `volume` on the effect channel (so the sound switch applies).
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Button;

class ButtonClickEffect : public Component {
public:
    ClipRef effectClip;
    float volume = 1;

    void Start() override;
    void OnDestroy() override;

private:
    void PlayEffect();
    Ref<Button> button;
};

}  // namespace prism
