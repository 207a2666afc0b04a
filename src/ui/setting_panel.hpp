#pragma once
// The home scene's settings: music, sound, the control type and the lane
// colours' shapes, each a button whose text says the current state
// ("SoundOn"/"SoundOff", "MusicOn"/"MusicOff", "InputTypeKeyboard"/
// "InputTypeSwipe"/"InputTypeTap", "InputTypeUnknow" for any other stored
// type, "ColorShapesOn"/"ColorShapesOff"). The control button steps the type
// round 0, 1, 2 and opens the control panel that shows it.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class HomeController;
class Text;

class SettingPanel : public Component {
public:
    Ref<HomeController> homeController;
    Ref<Text> soundText;
    Ref<Text> musicText;
    Ref<Text> gameCtrlText;
    Ref<Text> colorShapesText;

    // The term of the control text for a stored control type.
    static const char* ControlTypeTerm(int controlType);

    void OnClickHome();
    void OnClickMusic();
    // The toggle sound plays after the switch, so it is heard only when sound was just switched on.
    void OnClickSound();
    void OnClickGameContrlller();
    // Switches the shapes off or on everywhere at once: road, pickups, HUD.
    void OnClickColorShapes();
    void RefreshPanel();

    void Start() override { RefreshPanel(); }

private:
    void RefreshSoundText();
    void RefreshMusicText();
    void RefreshControlText();
    void RefreshColorShapesText();
    void PlayToggleSound();
};

}  // namespace prism
