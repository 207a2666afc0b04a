#include "scenes/templates/start_panel_layout.hpp"

#include <array>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/home_controller.hpp"
#include "ui/sound_button.hpp"
#include "ui/start_panel.hpp"

namespace prism {
namespace {

using Type = SoundButton::SoundButtonType;
constexpr const char* GAME_NAME = "PRISM RUN";

struct RowButton {
    const char* name;
    const char* term;
    void (StartPanel::*onClick)();
};
constexpr std::array<RowButton, 4> ROW = {{
    {"Setting", "Settings", &StartPanel::OnClickSetting},
    {"Rank", "Rank", &StartPanel::OnClickRank},
    {"Vote", "Rate", &StartPanel::OnClickVote},
    {"Share", "Share", &StartPanel::OnClickShare},
}};

struct Switch {
    const char* name;
    const char* term;
    Type type;
    float y;
};
// Each pair shares a place: only the button of the current state shows.
constexpr std::array<Switch, 4> SWITCHES = {{
    {"SoundOn", "SoundOn", Type::SoundOn, 0},
    {"SoundOff", "SoundOff", Type::SoundOff, 0},
    {"MusicOn", "MusicOn", Type::MusicOn, -150},
    {"MusicOff", "MusicOff", Type::MusicOff, -150},
}};

// The name over three stripes in the lane colours.
void BuildLogo(GameObject& panel) {
    GameObject& logo = PlaceUIObject("Logo", panel, {0.5f, 1}, {0.5f, 1}, {0, -home_style::BANNER_ROOM - 40},
                                     {1400, 170})
                           .gameObject();
    AddLabel(logo, GAME_NAME, 150, TextAnchor::MiddleCenter, home_style::TITLE);
    for (int i = 0; i < 3; ++i) {
        GameObject& stripe = PlaceUIObject("Stripe" + std::to_string(i), logo, {0.5f, 0}, {0.5f, 1},
                                           {220 * float(i - 1), -10}, {200, 16})
                                 .gameObject();
        auto& image = stripe.AddComponent<Image>();
        image.color = DIAMOND_COLORS[std::size_t(i)];
        image.raycastTarget = false;
    }
}

}  // namespace

GameObject& BuildStartPanel(GameObject& homeHud, HomeController& home, const std::string& wealthBoard) {
    GameObject& panel = StretchUIObject("StartPanel", homeHud).gameObject();
    BuildLogo(panel);

    // Its label blinks: made before the panel, so the panel finds it when created.
    Button& start = BuildTermButton(StartPanel::START_CHILD, panel, {0.5f, 0.5f}, {0, -20}, {760, 200}, "Start",
                                    home_style::MAIN_PLATE);
    GameObject& label = *start.gameObject().Find("Label");
    label.name = StartPanel::TITLE_CHILD;
    label.GetComponent<Text>()->fontSize = home_style::TITLE_FONT;
    AddKeyShortcut(start, KeyCode::Return);

    auto& startPanel = panel.AddComponent<StartPanel>();
    startPanel.homeController = &home;
    startPanel.dreamloRichboardId = wealthBoard;
    startPanel.totalMoneyLeaderboardId = wealthBoard;
    start.onClick.Add(&startPanel, &StartPanel::OnClickStart);

    const float rowY = home_style::BANNER_ROOM + 120;
    for (std::size_t i = 0; i < ROW.size(); ++i) {
        const float x = 400 * (float(i) - 1.5f);
        BuildTermButton(ROW[i].name, panel, {0.5f, 0}, {x, rowY}, home_style::ROW_BUTTON, ROW[i].term,
                        home_style::PLATE)
            .onClick.Add(&startPanel, ROW[i].onClick);
    }

    // Under the switches: watch the best run kept.
    BuildTermButton(StartPanel::WATCH_CHILD, panel, {1, 1}, {-250, -home_style::BANNER_ROOM - 80 - 300}, {400, 120},
                    "Watch", home_style::PLATE)
        .onClick.Add(&startPanel, &StartPanel::OnClickWatch);
    startPanel.watchScenes = {MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME};

    for (const Switch& s : SWITCHES) {
        Button& button = BuildTermButton(s.name, panel, {1, 1}, {-250, -home_style::BANNER_ROOM - 80 + s.y},
                                         {400, 120}, s.term, home_style::PLATE);
        button.gameObject().Find("Label")->GetComponent<Text>()->fontSize = 48;
        button.gameObject().AddComponent<SoundButton>().type = s.type;
    }
    return panel;
}

}  // namespace prism
