#pragma once
// The home scene's controller: it switches the three panels (start,
// settings, mode selection) by setting the triggers "GoHome", "GoSetting"
// and "GoSelectScenes" on the animator of its child "HomeHUD", places the
// banner (top on the start panel, bottom on the others) and plays the
// interface sounds, the audio sources of the children "Click" and "Toggle"
// of its child "Sounds", through the audio manager.
#include <string_view>

#include "platform/core/component.hpp"

namespace prism {

class Animator;

class HomeController : public Component {
public:
    static constexpr const char* HOME_HUD_CHILD = "HomeHUD";
    static constexpr const char* SOUNDS_CHILD = "Sounds";
    static constexpr const char* CLICK_SOUND = "Click";
    static constexpr const char* TOGGLE_SOUND = "Toggle";
    static constexpr const char* GO_HOME_TRIGGER = "GoHome";
    static constexpr const char* GO_SETTING_TRIGGER = "GoSetting";
    static constexpr const char* GO_SELECT_SCENES_TRIGGER = "GoSelectScenes";

    // A missing sound is logged and nothing plays.
    void PlaySoundByName(std::string_view sound);
    void PlayClickSound() { PlaySoundByName(CLICK_SOUND); }
    void PlayToggleSound() { PlaySoundByName(TOGGLE_SOUND); }

    void ShowHomePanel();
    void ShowSettingPanel();
    void ShowSelectGamePanel();

    // The animator of "HomeHUD", or null (logged).
    Animator* PanelAnimator() const;

private:
    void ShowPanel(const char* trigger, bool bannerAtTop);
};

}  // namespace prism
