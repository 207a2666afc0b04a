/*
 * Describes the panel that explains the controls. It makes a modal frame, one page per entry of
 * TYPES and a single close button, and gives the pages to the GameControlPanel component in table
 * order.
 */
#include "scenes/templates/game_control_panel_template.hpp"

#include <array>

#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/game_control_panel.hpp"

namespace prism {
namespace {

// The name becomes the page's object name; the other two are localisation terms, not texts to show
// as they are.
struct TypeText {
    const char* name;
    const char* nameTerm;
    const char* helpTerm;
};
// Index = control type.
constexpr std::array<TypeText, 3> TYPES = {{
    {"Keyboard", "InputTypeKeyboard", "ControlKeyboardHelp"},
    {"Swipe", "InputTypeSwipe", "ControlSwipeHelp"},
    {"Tap", "InputTypeTap", "ControlTapHelp"},
}};
constexpr Vec2 FRAME_SIZE{1400, 720};

}  // namespace

TemplateRef GameControlPanelTemplate() {
    return MakeTemplate("GameControlPanel", [](GameObject& o) {
        GameObject& frame = BuildModalFrame(o, FRAME_SIZE);
        auto& panel = o.AddComponent<GameControlPanel>();
        BuildTermText("Title", frame, {0.5f, 1}, {0, -90}, {1300, 110}, "Controls", home_style::HEADING_FONT,
                      UiStyle::Shared().Palette("white"));
        // The pages are all stretched over this same area, with their texts in the same places, so
        // they would overprint each other if more than one were active.
        GameObject& types = StretchUIObject("Types", frame).gameObject();
        for (const TypeText& type : TYPES) {
            GameObject& shown = StretchUIObject(type.name, types).gameObject();
            BuildTermText("Name", shown, {0.5f, 1}, {0, -220}, {1300, 90}, type.nameTerm, home_style::BUTTON_FONT,
                          UiStyle::Shared().Palette("gold"));
            BuildTermText("Help", shown, {0.5f, 1}, {0, -330}, {1300, 80}, type.helpTerm, home_style::DETAIL_FONT,
                          UiStyle::Shared().Palette("detail"));
            // The position in this list is the control type, so reordering TYPES would pair a type
            // with the wrong explanation.
            panel.types.push_back(&shown);
        }
        // Placed on the frame and not under "Types", so it stays visible whichever page is shown.
        BuildTermText("Keys", frame, {0.5f, 0}, {0, 250}, {1300, 70}, "ControlKeysAlways", 36, UiStyle::Shared().Palette("detail"));
        Button& close = BuildTermButton("Close", frame, {0.5f, 0}, {0, 110}, {480, 130}, "GotIt",
                                        "primary");
        close.onClick.Add(&panel, &GameControlPanel::ClosePanel);
        // Both keys are tied to the one button, so Enter, Escape and a tap all end in ClosePanel.
        AddKeyShortcut(close, KeyCode::Return);
        AddKeyShortcut(close, KeyCode::Escape);
    });
}

}  // namespace prism
