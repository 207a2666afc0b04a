#pragma once
// A self-updating on/off icon button for sound or music, usable on any
// screen: it is put in pairs (on and off of one switch) at one place, and
// its object is active exactly while its switch is in its state. A click
// flips the switch; every volume change refreshes every live sound button,
// so the button of the old state hides and its partner shows.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class SoundButton : public Component {
public:
    enum class SoundButtonType { SoundOn = 0, SoundOff = 1, MusicOn = 2, MusicOff = 3 };

    SoundButtonType type = SoundButtonType::SoundOn;

    // UpdateButton on every live sound button; run after every volume change.
    static void UpdateManagedSoundButtons();

    // Shows this button exactly when its switch is in its state.
    void UpdateButton();
    void onClickSoundButton();

    // A button without a Button widget on its object is an error here.
    void Awake() override;
    void Start() override { UpdateButton(); }
    void OnDestroy() override;

private:
    // Every live sound button (also the hidden ones).
    static inline std::vector<Ref<SoundButton>> managedSoundButtons;
};

}  // namespace prism
