#include "ui_helpers/button_click_effect.hpp"

#include "audio/audio_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace prism {

void ButtonClickEffect::Start() {
    // An object without a button has nothing to sound for.
    Button* b = gameObject().GetComponent<Button>();
    if (!b) return;
    b->onClick.Add(this, &ButtonClickEffect::PlayEffect);
    button = b;
}

void ButtonClickEffect::OnDestroy() {
    if (Button* b = button.Get()) b->onClick.Remove(this, &ButtonClickEffect::PlayEffect);
}

void ButtonClickEffect::PlayEffect() { AudioManager::PlayEffect(effectClip, volume); }

}  // namespace prism
