/*
 * Builds the checkpoint selection screen under the canvas and wires it to one
 * SelectCheckPointPanel component. That component is added before the widgets, because the later
 * steps store pointers to them in it and bind button clicks to its methods. The level buttons are
 * different: each carries its own CheckPointButton, filled from its CheckPointLevel. Widgets hang
 * from the edge or corner they belong to, so their offsets are measured from there.
 */
#include "scenes/templates/select_check_point_panel_layout.hpp"

#include <string>

#include "assets/reward_anim_panel.hpp"
#include "modes/check_point_button.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/text.hpp"
#include "scenes/social_boards.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/reward_anim_panel_template.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

using Panel = SelectCheckPointPanel;

constexpr Color FRAME_COLOR{1.0f, 0.8f, 0.15f};
constexpr Color LOCK_COLOR{0.35f, 0.37f, 0.45f};
constexpr Color TEXT_COLOR = Color::white();
constexpr Color TIPS_COLOR{1.0f, 0.85f, 0.3f};
constexpr Color STAR_COLOR{1.0f, 0.82f, 0.15f};
// Partly see-through, so an unearned star lets the plate show through it.
constexpr Color NO_STAR_COLOR{0.55f, 0.57f, 0.65f, 0.55f};

constexpr int GRID_COLUMNS = 3;
constexpr Vec2 LEVEL_SIZE{170, 170};
// The distance between button centres. Less the button's size it leaves gaps of 35 across and 25
// down.
constexpr Vec2 LEVEL_CELL{205, 195};
constexpr float GRID_PADDING = 30;
// How far the selection frame reaches past its button on each side. It must stay under the 25 gap
// between rows, or the frame of one level would touch the next button.
constexpr float FRAME_MARGIN = 16;
constexpr Vec2 LOCK_SIZE{104, 104};
constexpr int LEVEL_FONT_SIZE = 92;
constexpr Vec2 TOP_BUTTON_SIZE{260, 120};
constexpr int TOP_FONT_SIZE = 52;
constexpr Vec2 START_SIZE{460, 170};
constexpr int START_FONT_SIZE = 88;
// Shared by the start button, the status plate and the tips, so that their right edges line up.
constexpr float RIGHT_MARGIN = 70;
// Above the bottom banner at every screen size the canvas scales to.
constexpr float START_BOTTOM = 180;
constexpr Vec2 STATUS_SIZE{460, 150};
// Three stars take 2 * 145 + 128 = 418 units, which fits the status plate's width of 460.
constexpr float STAR_SPACING = 145;
constexpr Vec2 STAR_SIZE{128, 128};

constexpr const char* START_TERM = "Start";
constexpr const char* HOME_TERM = "Home";
constexpr const char* RANK_TERM = "Rank";
constexpr const char* SCORE_TERM = "CheckPointTotalScore";
constexpr const char* UNLOCK_CLIP = "Unlock";

// Places a button `x` from the panel's left edge and 40 below its top. The term is set on the
// "Label" child, so AddLabelledButton has to run before the lookup.
Button& BuildTopButton(GameObject& panel, const char* name, float x, const char* term, const char* icon) {
    GameObject& object = PlaceUIObject(name, panel, {0, 1}, {0, 1}, {x, -40}, TOP_BUTTON_SIZE).gameObject();
    Button& button = AddLabelledButton(object, "secondary", TOP_FONT_SIZE);
    object.Find("Label")->AddComponent<Localize>().SetTerm(term);
    AddButtonIcon(button, icon, IconPlace::BesideLabel);
    return button;
}

// The picture is no raycast target, so a click on a frame, lock or star is not caught by it. On a
// level button this leaves the press to the button underneath.
Image& AddPicture(GameObject& object, const char* sprite, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

void BuildLevelButton(GameObject& grid, const CheckPointLevel& level, int index) {
    const int column = index % GRID_COLUMNS, row = index / GRID_COLUMNS;
    const Vec2 at{GRID_PADDING + LEVEL_CELL.x * (float(column) + 0.5f), -GRID_PADDING - LEVEL_CELL.y * (float(row) + 0.5f)};
    GameObject& object =
        PlaceUIObject(LEVEL_BUTTON_PREFIX + level.label, grid, {0, 1}, {0.5f, 0.5f}, at, LEVEL_SIZE).gameObject();
    AddLabelledButton(object, "secondary", LEVEL_FONT_SIZE);
    GameObject& text = *object.Find("Label");
    // The label takes the child name that CheckPointButton declares. From here on a lookup of
    // "Label" on this button no longer finds it.
    text.name = CheckPointButton::TEXT_CHILD;
    text.GetComponent<Text>()->SetText(level.label);

    // The negative margin makes the frame larger than the button: 170 + 2 * 16 = 202 units square.
    GameObject& border = StretchUIObject(CheckPointButton::BORDER_CHILD, object, -FRAME_MARGIN).gameObject();
    AddPicture(border, SpriteRegistry::ROUNDED_FRAME, FRAME_COLOR);
    // The frame starts hidden while the lock below is left active, so a fresh button looks locked
    // and unselected until its state is applied.
    border.SetActive(false);
    GameObject& lock =
        PlaceUIObject(CheckPointButton::LOCKED_CHILD, object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, LOCK_SIZE).gameObject();
    AddPicture(lock, SpriteRegistry::LOCK, LOCK_COLOR);

    auto& button = object.AddComponent<CheckPointButton>();
    button.checkPointInfo = level.info;
    button.nameTextString = level.label;
    button.checkPointRoadTemplate = level.road;
}

void BuildLevelGrid(GameObject& panel, const std::vector<CheckPointLevel>& levels) {
    // Rounds up, so that a last row that is not full still counts: 7 levels give (7 + 2) / 3 = 3
    // rows and a plate of 675 by 645. With no levels there are 0 rows, and only the padding's
    // height of 60 remains.
    const int rows = (int(levels.size()) + GRID_COLUMNS - 1) / GRID_COLUMNS;
    const Vec2 size{2 * GRID_PADDING + LEVEL_CELL.x * GRID_COLUMNS, 2 * GRID_PADDING + LEVEL_CELL.y * float(rows)};
    GameObject& grid = PlaceUIObject(LEVEL_BUTTONS_NAME, panel, {0, 0.5f}, {0, 0.5f}, {40, -60}, size).gameObject();
    AddPanelPlate(grid, "hud");
    for (std::size_t i = 0; i < levels.size(); ++i) BuildLevelButton(grid, levels[i], int(i));
}

// The selected level's state above the start button: its percentage, or its
// stars (earned ones over the unearned ones in the same places).
void BuildStatus(GameObject& panel, Panel& controller) {
    // Stacked upwards from the start button: 180 + 170 + 30 = 380 for the plate's lower edge, and
    // 380 + 150 + 10 = 540 for the tips. A taller start button moves both along.
    const float bottom = START_BOTTOM + START_SIZE.y + 30;
    GameObject& plate = PlaceUIObject("StatusPlate", panel, {1, 0}, {1, 0}, {-RIGHT_MARGIN, bottom}, STATUS_SIZE)
                            .gameObject();
    AddPanelPlate(plate, "hud");
    GameObject& status = StretchUIObject("StatusText", plate).gameObject();
    controller.statusText = &AddLabel(status, "", 110, TextAnchor::MiddleCenter, TEXT_COLOR);
    // Covers the same area as the status text, so the two would overlap if both were shown. The
    // container lets all the stars be shown or hidden at once.
    GameObject& stars = StretchUIObject("FinishStars", plate).gameObject();
    controller.finishStarsContainer = &stars;
    for (std::size_t earned = 0; earned < 2; ++earned)
        for (std::size_t i = 0; i < Panel::STAR_COUNT; ++i) {
            const std::string name = (earned == 0 ? "Star" : "NoStar") + std::to_string(i + 1);
            // Subtracting 1 centres a row of three: x is -145, 0 and 145. Another star count would
            // need another offset.
            GameObject& star = PlaceUIObject(name, stars, {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {STAR_SPACING * (float(i) - 1), 0}, STAR_SIZE)
                                   .gameObject();
            // One flat array holds both sets: first the STAR_COUNT gold stars, then the faint
            // ones. With three stars, "NoStar2" lands in slot 1 * 3 + 1 = 4. The panel has to read
            // the array in this order.
            controller.finishStars[earned * Panel::STAR_COUNT + i] =
                &AddPicture(star, SpriteRegistry::STAR, earned == 0 ? STAR_COLOR : NO_STAR_COLOR);
        }
    GameObject& tips = PlaceUIObject("TipsText", panel, {1, 0}, {1, 0}, {-RIGHT_MARGIN, bottom + STATUS_SIZE.y + 10},
                                     {700, 100})
                           .gameObject();
    controller.tipsText = &AddTermLabel(tips, "", 72, TextAnchor::MiddleRight, TIPS_COLOR);
}

}  // namespace

// `finishedEffect` is kept by address, not copied, so it has to outlive the panel.
SelectCheckPointPanel& BuildSelectCheckPointPanel(GameObject& canvas, const std::vector<CheckPointLevel>& levels,
                                                  GameObject& finishedEffect) {
    GameObject& panel = StretchUIObject(SELECT_CHECK_POINT_PANEL_NAME, canvas).gameObject();
    auto& controller = panel.AddComponent<Panel>();
    controller.unlockEffectClip = AudioClipLibrary::Shared().Get(UNLOCK_CLIP);
    controller.checkPointFinishedPs = &finishedEffect;
    const SocialBoards& boards = SocialBoards::Content();
    // Without a matching board both ids keep the values the component was created with. With one,
    // both take the same public code.
    if (const SocialBoard* board = boards.Find(boards.checkpointBoard)) {
        controller.dreamloLeaderboardId = board->publicCode;
        controller.leaderboardId = board->publicCode;
    }

    BuildLevelGrid(panel, levels);
    Button& home = BuildTopButton(panel, "HomeButton", 40, HOME_TERM, "home");
    home.onClick.Add(&controller, &Panel::OnClickHome);
    controller.homeButton = &home;
    // Starts 30 right of the Home button's edge: 40 + 260 + 30 = 330. It follows if
    // TOP_BUTTON_SIZE changes.
    Button& rank = BuildTopButton(panel, "RankButton", 40 + TOP_BUTTON_SIZE.x + 30, RANK_TERM, "rank");
    rank.onClick.Add(&controller, &Panel::OnClickRank);
    controller.rankButton = &rank;

    // Set 80 left of the centre, away from the 700 wide diamonds plate at the right edge.
    GameObject& scorePlate =
        PlaceUIObject("ScorePlate", panel, {0.5f, 1}, {0.5f, 1}, {-80, -40}, {520, 110}).gameObject();
    AddPanelPlate(scorePlate, "hud");
    GameObject& score = StretchUIObject("ScoreText", scorePlate).gameObject();
    controller.scoreText = &AddTermLabel(score, SCORE_TERM, 54, TextAnchor::MiddleCenter, TEXT_COLOR);
    GameObject& diamondsPlate =
        PlaceUIObject("DiamondsPlate", panel, {1, 1}, {1, 1}, {-40, -40}, {700, 110}).gameObject();
    AddPanelPlate(diamondsPlate, "hud");
    BuildDiamondsHUD(diamondsPlate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});

    GameObject& start =
        PlaceUIObject("StartButton", panel, {1, 0}, {1, 0}, {-RIGHT_MARGIN, START_BOTTOM}, START_SIZE).gameObject();
    Button& startButton = AddLabelledButton(start, "primary", START_FONT_SIZE);
    start.Find("Label")->AddComponent<Localize>().SetTerm(START_TERM);
    startButton.onClick.Add(&controller, &Panel::OnClickStart);
    controller.startButton = &startButton;
    BuildStatus(panel, controller);

    // Instantiated after all the other children, so that it comes last among them and can lie over
    // the screen. The panel keeps the RewardAnimPanel found on the instance's root.
    GameObject& reward = Instantiate(*RewardAnimPanelTemplate(), &panel);
    controller.rewardPanel = reward.GetComponent<RewardAnimPanel>();
    return controller;
}

}  // namespace prism
