/*
 * Builds the settings screen: a centred frame with a heading, a column of switches and a button
 * back. The SettingPanel component is created before the switches, because each one binds its
 * click to a method of it. In return each switch gives back its label's Text, which the component
 * keeps so that it can write the current state there.
 */
#include "scenes/templates/setting_panel_layout.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/home_controller.hpp"
#include "ui/setting_panel.hpp"

namespace prism {
namespace {

constexpr Vec2 FRAME_SIZE{1000, 900};
constexpr Vec2 SWITCH_SIZE{800, 130};
// The first switch's centre below the frame's top, and the step to the next.
constexpr float FIRST_SWITCH = -220;
// Leaves 20 between switches 130 high. The four centres are at -220, -370, -520 and -670, so the
// last one ends at -735. The back button's top is at -750, which leaves no room for a fifth switch
// unless FRAME_SIZE grows.
constexpr float SWITCH_STEP = 150;

// A switch whose label the panel sets to the current state, beside the style's `icon`.
Text& BuildSwitch(const char* name, GameObject& frame, float y, SettingPanel& panel, void (SettingPanel::*onClick)(),
                  const char* icon) {
    Button& button = BuildTermButton(name, frame, {0.5f, 1}, {0, y}, SWITCH_SIZE, "", "secondary");
    button.onClick.Add(&panel, onClick);
    AddButtonIcon(button, icon, IconPlace::BesideLabel);
    // Refers to the label inside the button, so it is valid only as long as the button exists.
    return *button.gameObject().Find("Label")->GetComponent<Text>();
}

}  // namespace

GameObject& BuildSettingPanel(GameObject& homeHud, HomeController& home) {
    GameObject& panel = StretchUIObject("SettingPanel", homeHud).gameObject();
    GameObject& frame = PlaceUIObject("Frame", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, FRAME_SIZE).gameObject();
    AddPanelPlate(frame, "modal");
    BuildTermText("Title", frame, {0.5f, 1}, {0, -80}, {900, 110}, "Settings", home_style::HEADING_FONT,
                  UiStyle::Shared().Palette("white"));

    auto& settings = panel.AddComponent<SettingPanel>();
    settings.homeController = &home;
    settings.musicText = &BuildSwitch("Music", frame, FIRST_SWITCH, settings, &SettingPanel::OnClickMusic, "music");
    settings.soundText =
        &BuildSwitch("Sound", frame, FIRST_SWITCH - SWITCH_STEP, settings, &SettingPanel::OnClickSound, "sound");
    settings.gameCtrlText = &BuildSwitch("Control", frame, FIRST_SWITCH - 2 * SWITCH_STEP, settings,
                                         &SettingPanel::OnClickGameContrlller, "settings");
    settings.colorShapesText = &BuildSwitch("ColorShapes", frame, FIRST_SWITCH - 3 * SWITCH_STEP, settings,
                                            &SettingPanel::OnClickColorShapes, "shapes");

    // The object is called "Home" although its label term is "Back"; a lookup by name has to use
    // "Home".
    Button& back = BuildTermButton("Home", frame, {0.5f, 0}, {0, 90}, {480, 120}, "Back", "primary");
    back.onClick.Add(&settings, &SettingPanel::OnClickHome);
    AddKeyShortcut(back, KeyCode::Escape);
    return panel;
}

}  // namespace prism
