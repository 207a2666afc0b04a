/*
 * Keeps a group of buttons in step with the audio switches through one shared list and a single
 * subscription to the volume event. Awake enters a button in the list and OnDestroy takes it out.
 * A click only flips the switch in the audio manager; hiding and showing follow from the event,
 * which runs UpdateButton on the listed buttons.
 */
#include "ui/sound_button.hpp"

#include <algorithm>
#include <stdexcept>

#include "audio/audio_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace prism {
void SoundButton::UpdateManagedSoundButtons() {
    for (const auto& button : managedSoundButtons)
        if (SoundButton* b = button.Get()) b->UpdateButton();
}

void SoundButton::UpdateButton() {
    bool on = false;
    switch (type) {
        case SoundButtonType::SoundOn: on = AudioManager::IsSoundOn(); break;
        case SoundButtonType::SoundOff: on = !AudioManager::IsSoundOn(); break;
        case SoundButtonType::MusicOn: on = AudioManager::IsMusicOn(); break;
        case SoundButtonType::MusicOff: on = !AudioManager::IsMusicOn(); break;
    }
    gameObject().SetActive(on);
}

void SoundButton::onClickSoundButton() {
    // Both buttons of a pair call the same toggle, so the direction of the flip comes from the
    // audio manager and not from `type`.
    if (type == SoundButtonType::MusicOn || type == SoundButtonType::MusicOff)
        AudioManager::ToggleMusic();
    else
        AudioManager::ToogleSound();
}

void SoundButton::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) throw std::logic_error(Describe() + ": a sound button needs a Button on its object");
    button->onClick.Add(this, &SoundButton::onClickSoundButton);
    // The first live button hooks the refresh of all of them on the volume changes.
    std::erase_if(managedSoundButtons, [](const Ref<SoundButton>& b) { return !b; });
    // Tested before the push below, so only a button that finds the list empty subscribes. The key
    // is the list's address and not a button, so the subscription outlasts the button that made
    // it.
    if (managedSoundButtons.empty())
        AudioManager::onVolumeChanged.Add(&managedSoundButtons, [] { UpdateManagedSoundButtons(); });
    managedSoundButtons.push_back(this);
}

void SoundButton::OnDestroy() {
    // Dead references go too, so that they cannot keep the list from becoming empty and the
    // subscription from being removed.
    std::erase_if(managedSoundButtons, [this](const Ref<SoundButton>& b) { return !b || b.Get() == this; });
    if (managedSoundButtons.empty()) AudioManager::onVolumeChanged.Remove(&managedSoundButtons);
}

}  // namespace prism
