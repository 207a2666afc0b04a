#include "scenes/templates/pause_hud_layout.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "player/keyboard_click_event.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/pause_hud.hpp"

namespace prism {
namespace {

constexpr Vec2 MENU_BUTTON_SIZE{560, 150};
constexpr int MENU_FONT_SIZE = 72;

// A menu button whose label shows `term` beside the style's `icon`.
Button& BuildMenuButton(const char* name, GameObject& hud, float y, const char* look, const char* term,
                        const char* icon) {
    GameObject& object = PlaceUIObject(name, hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, MENU_BUTTON_SIZE).gameObject();
    Button& button = AddLabelledButton(object, look, MENU_FONT_SIZE);
    object.Find("Label")->AddComponent<Localize>().SetTerm(term);
    AddButtonIcon(button, icon, IconPlace::BesideLabel);
    return button;
}

}  // namespace

GameObject& BuildPauseHUD(GameObject& canvas) {
    GameObject& hud = StretchUIObject(PAUSE_HUD_NAME, canvas).gameObject();
    auto& pauseHud = hud.AddComponent<PauseHUD>();

    // The paused run darkened behind the menu; it also catches the taps
    // that miss the buttons, so they never reach the run.
    auto& dim = StretchUIObject(PauseHUD::DIM_CHILD, hud).gameObject().AddComponent<Image>();
    dim.color = UiStyle::Shared().Panel("shade").fill;
    GameObject& title =
        PlaceUIObject(PauseHUD::TITLE_CHILD, hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 255}, {1000, 140}).gameObject();
    OutlineText(AddLabel(title, "", 110, TextAnchor::MiddleCenter, Color::white()));
    title.AddComponent<Localize>().SetTerm("Paused");

    GameObject& pause =
        PlaceUIObject(PauseHUD::PAUSE_CHILD, hud, {1, 1}, {1, 1}, {-40, -40}, {140, 140}).gameObject();
    Button& pauseButton = AddLabelledButton(pause, "secondary", 80);
    AddButtonIcon(pauseButton, "pause", IconPlace::Alone);
    pauseButton.onClick.Add(&pauseHud, &PauseHUD::PauseGame);
    pause.AddComponent<KeyboardClickEvent>().isListening = true;  // Escape pauses

    Button& resume = BuildMenuButton(PauseHUD::RESUME_CHILD, hud, 100, "primary", "Resume", "play");
    resume.onClick.Add(&pauseHud, &PauseHUD::ResumeGame);
    // Escape resumes too: the button shown by the Escape that paused does
    // not take that same key's release.
    AddKeyShortcut(resume, KeyCode::Return);
    AddKeyShortcut(resume, KeyCode::Escape);
    BuildMenuButton(PauseHUD::HOME_CHILD, hud, -100, "secondary", "Home", "home").onClick.Add(&pauseHud, &PauseHUD::OnClickHome);
    return hud;
}

}  // namespace prism
