#include "scenes/templates/pause_hud_layout.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/keyboard_click_event.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/pause_hud.hpp"

namespace prism {
namespace {

constexpr Color PLATE_COLOR{1, 1, 1, 0.9f};
constexpr Color DIM_COLOR{0.02f, 0.03f, 0.08f, 0.55f};
constexpr Color LABEL_COLOR{0.15f, 0.16f, 0.22f};
constexpr Vec2 MENU_BUTTON_SIZE{560, 150};
constexpr int MENU_FONT_SIZE = 72;

// A menu button whose label shows `term`.
Button& BuildMenuButton(const char* name, GameObject& hud, float y, const char* term) {
    GameObject& object = PlaceUIObject(name, hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, MENU_BUTTON_SIZE).gameObject();
    Button& button = AddLabelledButton(object, PLATE_COLOR, MENU_FONT_SIZE, LABEL_COLOR);
    object.Find("Label")->AddComponent<Localize>().SetTerm(term);
    return button;
}

}  // namespace

GameObject& BuildPauseHUD(GameObject& canvas) {
    GameObject& hud = StretchUIObject(PAUSE_HUD_NAME, canvas).gameObject();
    auto& pauseHud = hud.AddComponent<PauseHUD>();

    // The paused run darkened behind the menu; it also catches the taps
    // that miss the buttons, so they never reach the run.
    auto& dim = StretchUIObject(PauseHUD::DIM_CHILD, hud).gameObject().AddComponent<Image>();
    dim.color = DIM_COLOR;
    GameObject& title =
        PlaceUIObject(PauseHUD::TITLE_CHILD, hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 255}, {1000, 140}).gameObject();
    AddLabel(title, "", 110, TextAnchor::MiddleCenter, Color::white()).outlineWidth = 4;
    title.AddComponent<Localize>().SetTerm("Paused");

    GameObject& pause =
        PlaceUIObject(PauseHUD::PAUSE_CHILD, hud, {1, 1}, {1, 1}, {-40, -40}, {140, 140}).gameObject();
    Button& pauseButton = AddLabelledButton(pause, PLATE_COLOR, 80, LABEL_COLOR);
    pause.Find("Label")->GetComponent<Text>()->SetText("II");
    pauseButton.onClick.Add(&pauseHud, &PauseHUD::PauseGame);
    pause.AddComponent<KeyboardClickEvent>().isListening = true;  // Escape pauses

    Button& resume = BuildMenuButton(PauseHUD::RESUME_CHILD, hud, 100, "Resume");
    resume.onClick.Add(&pauseHud, &PauseHUD::ResumeGame);
    // Escape resumes too: the button shown by the Escape that paused does
    // not take that same key's release.
    AddKeyShortcut(resume, KeyCode::Return);
    AddKeyShortcut(resume, KeyCode::Escape);
    BuildMenuButton(PauseHUD::HOME_CHILD, hud, -100, "Home").onClick.Add(&pauseHud, &PauseHUD::OnClickHome);
    return hud;
}

}  // namespace prism
