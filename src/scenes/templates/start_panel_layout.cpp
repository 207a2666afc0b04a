/*
 * Builds the home scene's title panel as a tree of UI objects and connects its buttons to one
 * StartPanel component. BuildStartPanel adds the logo and the start button, then the component,
 * then the remaining buttons, whose click handlers need the component to exist. The tables ROW and
 * SWITCHES hold what differs between similar buttons, and a loop over each turns its entries into
 * objects. Positions are offsets from an anchor on the panel's edge or centre, so the groups keep
 * their distance from that edge when the panel changes size.
 */
#include "scenes/templates/start_panel_layout.hpp"

#include <array>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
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
// The three coloured copies and the white name share this term, so they show the same words in
// whatever language is active.
constexpr const char* TITLE_TERM = "GameTitle";
constexpr int LOGO_FONT = 150;
constexpr int ROW_FONT = 52;

// The handler is a pointer to a StartPanel method, so the table can be constant; it is joined to
// the actual panel in BuildStartPanel.
struct RowButton {
    const char* name;
    const char* term;
    void (StartPanel::*onClick)();
    const char* icon;
};
constexpr std::array<RowButton, 4> ROW = {{
    {"Setting", "Settings", &StartPanel::OnClickSetting, "settings"},
    {"Rank", "Rank", &StartPanel::OnClickRank, "rank"},
    {"Vote", "Rate", &StartPanel::OnClickVote, "rate"},
    {"Share", "Share", &StartPanel::OnClickShare, "share"},
}};

// `y` is added to the place of the top switch, and negative goes down. The buttons are 120 high,
// so the step of 150 leaves a gap of 30; the watch button, at -300, continues the same column.
struct Switch {
    const char* name;
    const char* term;
    Type type;
    float y;
    const char* icon;
};
// Each pair shares a place: only the button of the current state shows.
constexpr std::array<Switch, 4> SWITCHES = {{
    {"SoundOn", "SoundOn", Type::SoundOn, 0, "sound"},
    {"SoundOff", "SoundOff", Type::SoundOff, 0, "sound"},
    {"MusicOn", "MusicOn", Type::MusicOn, -150, "music"},
    {"MusicOff", "MusicOff", Type::MusicOff, -150, "music"},
}};

// The name split as light through a prism: copies in the lane colours fanned
// out behind it, over three rounded stripes in the same colours.
void BuildLogo(GameObject& panel) {
    // Anchor and pivot are both the top centre, so the offset is the distance from the panel's top
    // edge to the logo's.
    GameObject& logo = PlaceUIObject("Logo", panel, {0.5f, 1}, {0.5f, 1}, {0, -home_style::BANNER_ROOM - 40},
                                     {1400, 170})
                           .gameObject();
    const UiStyle& style = UiStyle::Shared();
    static constexpr const char* LANES[] = {"red", "yellow", "blue"};
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 runs over -1, 0 and 1, which puts red at (-9, 3), yellow at (0, -4) and
        // blue at (9, -11).
        GameObject& ghost = PlaceUIObject(std::string("Split") + LANES[i], logo, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {9 * float(i - 1), -7 * float(i - 1) - 4}, {1400, 170})
                                .gameObject();
        AddTermLabel(ghost, TITLE_TERM, LOGO_FONT, TextAnchor::MiddleCenter, style.Palette(LANES[i]));
    }
    // Added after the coloured copies so that it is drawn over them.
    GameObject& name = StretchUIObject("Name", logo).gameObject();
    OutlineText(AddTermLabel(name, TITLE_TERM, LOGO_FONT, TextAnchor::MiddleCenter, UiStyle::Shared().Palette("white")));
    for (int i = 0; i < 3; ++i) {
        // The stripe's top edge hangs 14 units below the logo's bottom edge. Centres at -220, 0
        // and 220 with a width of 200 leave gaps of 20.
        GameObject& stripe = PlaceUIObject("Stripe" + std::to_string(i), logo, {0.5f, 0}, {0.5f, 1},
                                           {220 * float(i - 1), -14}, {200, 20})
                                 .gameObject();
        auto& image = stripe.AddComponent<Image>();
        image.sprite = UiStyle::PLATE_SPRITE;
        image.color = style.Palette(LANES[i]);
        image.raycastTarget = false;
    }
}

}  // namespace

GameObject& BuildStartPanel(GameObject& homeHud, HomeController& home, const std::string& wealthBoard) {
    GameObject& panel = StretchUIObject("StartPanel", homeHud).gameObject();
    BuildLogo(panel);

    // Its label blinks: made before the panel, so the panel finds it when created.
    Button& start = BuildTermButton(StartPanel::START_CHILD, panel, {0.5f, 0.5f}, {0, -20}, {760, 200}, "Start",
                                    "primary");
    // AddButtonIcon looks for a child called "Label", so it cannot be used on this button once the
    // label is renamed.
    GameObject& label = *start.gameObject().Find("Label");
    label.name = StartPanel::TITLE_CHILD;
    label.GetComponent<Text>()->fontSize = home_style::TITLE_FONT;
    AddKeyShortcut(start, KeyCode::Return);

    // The fields below are filled after AddComponent returns, so the component cannot rely on them
    // while it is being added.
    auto& startPanel = panel.AddComponent<StartPanel>();
    startPanel.homeController = &home;
    startPanel.dreamloRichboardId = wealthBoard;
    startPanel.totalMoneyLeaderboardId = wealthBoard;
    start.onClick.Add(&startPanel, &StartPanel::OnClickStart);

    const float rowY = home_style::BANNER_ROOM + 120;
    for (std::size_t i = 0; i < ROW.size(); ++i) {
        // Gives -600, -200, 200 and 600, centred on the panel. The 1.5 is half of the last index,
        // so a row of another length needs another value.
        const float x = 400 * (float(i) - 1.5f);
        Button& button = BuildTermButton(ROW[i].name, panel, {0.5f, 0}, {x, rowY}, home_style::ROW_BUTTON,
                                         ROW[i].term, "secondary");
        button.onClick.Add(&startPanel, ROW[i].onClick);
        // A size smaller than a lone label's, so the longest fits beside its icon.
        button.gameObject().Find("Label")->GetComponent<Text>()->fontSize = ROW_FONT;
        AddButtonIcon(button, ROW[i].icon, IconPlace::BesideLabel);
    }

    // Under the switches: watch the best run kept.
    Button& watch = BuildTermButton(StartPanel::WATCH_CHILD, panel, {1, 1},
                                    {-250, -home_style::BANNER_ROOM - 80 - 300}, {400, 120}, "Watch", "secondary");
    watch.onClick.Add(&startPanel, &StartPanel::OnClickWatch);
    AddButtonIcon(watch, "play", IconPlace::BesideLabel);
    startPanel.watchScenes = {MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME};

    for (const Switch& s : SWITCHES) {
        Button& button = BuildTermButton(s.name, panel, {1, 1}, {-250, -home_style::BANNER_ROOM - 80 + s.y},
                                         {400, 120}, s.term, "secondary");
        // The icon and its gap take 78 of the button's 400 units, which leaves 322 for the words.
        button.gameObject().Find("Label")->GetComponent<Text>()->fontSize = 48;
        // This loop hides neither button of a pair; the type is what tells the four SoundButton
        // components apart.
        button.gameObject().AddComponent<SoundButton>().type = s.type;
        AddButtonIcon(button, s.icon, IconPlace::BesideLabel);
    }
    return panel;
}

}  // namespace prism
