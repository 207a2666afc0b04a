#include "scenes/templates/game_over_hud_layout.hpp"

#include <array>

#include "assets/diamonds_hud.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/content_path.hpp"
#include "platform/core/log.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/social_boards.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "ui/pickup_text.hpp"

namespace prism {
namespace {

using Controller = GameOverHUDController;

constexpr Color SHADE_COLOR{0.05f, 0.06f, 0.10f, 0.7f};
constexpr Color SCORE_COLOR = Color::white();
constexpr Color BEST_COLOR{1.00f, 0.82f, 0.25f};
constexpr Color DETAIL_COLOR{0.85f, 0.88f, 0.95f};
constexpr Vec2 BUTTON_SIZE{330, 150};
constexpr float BUTTON_SPACING = 370;
constexpr int BUTTON_FONT_SIZE = 54;
// Above the bottom banner at every screen size the canvas scales to.
constexpr float PANEL_BOTTOM = 160;
constexpr const char* COUNT_SOUND = "Count";

struct ButtonPlacement {
    const char* name;
    const char* term;
    void (Controller::*onClick)();
    const char* icon;  // none when null
};
// Left to right; the last one is hidden by the screen.
constexpr std::array<ButtonPlacement, 6> BUTTONS = {{
    {Controller::HOME_BUTTON, "Home", &Controller::OnClickHome, "home"},
    {Controller::REPLAY_BUTTON, "Replay", &Controller::OnClickReplay, "replay"},
    {Controller::WATCH_BUTTON, "Watch", &Controller::OnClickWatch, "play"},
    {Controller::RANK_BUTTON, "Rank", &Controller::OnClickRank, "rank"},
    {Controller::SHARE_BUTTON, "Share", &Controller::OnClickShare, "share"},
    {Controller::MORE_GAME_BUTTON, "MoreGame", &Controller::OnClickMoreGame, nullptr},
}};

// A text near the top of the screen.
Text& BuildLine(GameObject& hud, const char* name, float y, float height, int fontSize, Color color) {
    GameObject& object = PlaceUIObject(name, hud, {0.5f, 1}, {0.5f, 1}, {0, y}, {1600, height}).gameObject();
    return OutlineText(AddLabel(object, "", fontSize, TextAnchor::MiddleCenter, color));
}

// A text the screen fills with localised terms and their parameters.
Text& BuildLocalizedLine(GameObject& hud, const char* name, float y, float height, int fontSize, Color color) {
    Text& text = BuildLine(hud, name, y, height, fontSize, color);
    text.gameObject().AddComponent<Localize>();
    text.gameObject().AddComponent<LocalizationParamsManager>();
    return text;
}

PickupText& BuildPickups(GameObject& hud, int perDiamond) {
    // What the three counts are and what becomes of them.
    GameObject& label =
        PlaceUIObject("PickupsLabel", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {1600, 60}).gameObject();
    OutlineText(AddLabel(label, "", 44, TextAnchor::MiddleCenter, DETAIL_COLOR));
    label.AddComponent<LocalizationParamsManager>().SetParameterValue("NUM", std::to_string(perDiamond), false);
    label.AddComponent<Localize>().SetTerm("CoinsToDiamonds");
    GameObject& object =
        PlaceUIObject("Pickups", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {1200, 140}).gameObject();
    OutlineText(AddLabel(object, "", 110, TextAnchor::MiddleCenter, SCORE_COLOR));
    object.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(COUNT_SOUND);
    return object.AddComponent<PickupText>();
}

void BuildPanel(GameObject& hud, Controller& controller) {
    const float width = BUTTON_SPACING * float(BUTTONS.size());
    GameObject& panel = PlaceUIObject(Controller::PANEL_CHILD, hud, {0.5f, 0}, {0.5f, 0}, {0, PANEL_BOTTOM},
                                      {width, BUTTON_SIZE.y})
                            .gameObject();
    // The visible buttons stay centred when the last one is hidden.
    const float first = -BUTTON_SPACING * float(BUTTONS.size() - 2) / 2;
    for (std::size_t i = 0; i < BUTTONS.size(); ++i) {
        const ButtonPlacement& entry = BUTTONS[i];
        GameObject& object = PlaceUIObject(entry.name, panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {first + BUTTON_SPACING * float(i), 0}, BUTTON_SIZE)
                                 .gameObject();
        // Playing again is what most players want: it stands out.
        const bool replay = entry.name == std::string_view(Controller::REPLAY_BUTTON);
        Button& button = AddLabelledButton(object, replay ? "primary" : "secondary", BUTTON_FONT_SIZE);
        object.Find("Label")->AddComponent<Localize>().SetTerm(entry.term);
        if (entry.icon) AddButtonIcon(button, entry.icon, IconPlace::BesideLabel);
        button.onClick.Add(&controller, entry.onClick);
    }
    // Enter plays again, Escape goes home.
    AddKeyShortcut(*panel.Find(Controller::REPLAY_BUTTON)->GetComponent<Button>(), KeyCode::Return);
    AddKeyShortcut(*panel.Find(Controller::HOME_BUTTON)->GetComponent<Button>(), KeyCode::Escape);
}

}  // namespace

GameObject& BuildGameOverHUD(GameObject& canvas, std::string_view sceneName) {
    GameObject& hud = StretchUIObject(GAME_OVER_HUD_NAME, canvas).gameObject();
    // The shade catches every tap, so nothing behind the screen reacts.
    hud.AddComponent<Image>().color = SHADE_COLOR;
    hud.AddComponent<Animator>().AddClip(AnimationClip::FromJson(ReadContentFile(GAME_OVER_CLIP)));
    auto& controller = hud.AddComponent<Controller>();

    controller.distanceText = &BuildLocalizedLine(hud, "Score", -110, 170, 140, SCORE_COLOR);
    // The lines stack down to the pickups' label, which sits just below the
    // middle: the rank line (shown offline too) must end above it.
    controller.bestDistanceText = &BuildLocalizedLine(hud, "Best", -285, 85, 64, BEST_COLOR);
    controller.comboText = &BuildLocalizedLine(hud, "Combo", -375, 75, 52, DETAIL_COLOR);
    controller.rankText = &BuildLine(hud, "Rank", -455, 60, 44, DETAIL_COLOR);
    if (const SocialBoard* board = SocialBoards::Content().GameOverBoard(sceneName)) {
        controller.dreamloLeaderboardId = board->publicCode;
        controller.leaderboardId = board->publicCode;
    } else {
        Log::Error("the scene \"" + std::string(sceneName) + "\" has no game-over board in " +
                   SocialBoards::CONTENT_FILE + "; its game-over screen shows no rank");
    }
    controller.pickupsText = &BuildPickups(hud, controller.colorMaterialPerDiamonds);
    controller.diamondHud = &BuildDiamondsHUD(hud, {1, 1}, {1, 1}, {-40, -30});
    BuildPanel(hud, controller);
    return hud;
}

}  // namespace prism
