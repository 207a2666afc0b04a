/*
 * Builds the mode selection under the home HUD and wires it to one SelectGamePanel component. Two
 * card holders of equal size are handed to it together with the card templates, one holder in view
 * and one waiting outside. The buttons and their key shortcuts call the component's methods, while
 * the Animator on the same object holds the clips that slide the holders.
 */
#include "scenes/templates/select_game_panel_layout.hpp"

#include "modes/select_game_panel.hpp"
#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/content_path.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/home_controller.hpp"

namespace prism {
namespace {

constexpr Vec2 CARD_HOLDER_SIZE{1100, 640};
// Where a holder waits out of view, as the clips leave it.
constexpr float OUT_OF_VIEW_X = 2000;
constexpr Vec2 FLIP_BUTTON_SIZE{100, 100};

// The arrow is set as plain text, not as a term, since it needs no translation. The scale comes
// from SelectGamePanel, so both agree on a flip button's size at rest.
Button& BuildFlipButton(const char* name, GameObject& controls, float x, const char* arrow, KeyCode key) {
    GameObject& object =
        PlaceUIObject(name, controls, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, FLIP_BUTTON_SIZE).gameObject();
    Button& button = AddLabelledButton(object, "secondary", 64);
    object.Find("Label")->GetComponent<Text>()->SetText(arrow);
    object.transform().localScale = Vec3::one() * SelectGamePanel::REST_SCALE;
    AddKeyShortcut(button, key);
    return button;
}

}  // namespace

GameObject& BuildSelectGamePanel(GameObject& homeHud, HomeController& home, std::vector<TemplateRef> cards,
                                 const SwipeRecognizer::Settings& swipe) {
    GameObject& panel = StretchUIObject("SelectGamePanel", homeHud).gameObject();
    BuildDiamondsHUD(panel, {0.5f, 1}, {0.5f, 1}, {0, -40});

    GameObject& holders = StretchUIObject("Cards", panel).gameObject();
    GameObject& left =
        PlaceUIObject("LeftContainer", holders, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CARD_HOLDER_SIZE).gameObject();
    // Only this holder starts out of view: its left edge lies 2000 - 550 = 1450 right of the
    // centre, while the left holder fills the middle.
    GameObject& right = PlaceUIObject("RightContainer", holders, {0.5f, 0.5f}, {0.5f, 0.5f}, {OUT_OF_VIEW_X, 0},
                                      CARD_HOLDER_SIZE)
                            .gameObject();

    GameObject& controls = StretchUIObject(SelectGamePanel::CONTROLS_CHILD, panel).gameObject();
    // 1100 * 0.5 + 160 = 710, which puts the buttons beyond the card's edge at 550 on either side.
    const float flipX = CARD_HOLDER_SIZE.x * 0.5f + 160;
    // Has to exist before the buttons, whose clicks are bound to it.
    auto& selection = panel.AddComponent<SelectGamePanel>();
    Button& prev = BuildFlipButton("Prev", controls, -flipX, "<", KeyCode::LeftArrow);
    Button& next = BuildFlipButton("Next", controls, flipX, ">", KeyCode::RightArrow);
    prev.onClick.Add(&selection, &SelectGamePanel::PrevScene);
    next.onClick.Add(&selection, &SelectGamePanel::NextScene);
    Button& back = BuildTermButton("Home", controls, {0, 1}, {220, -110}, {340, 120}, "Home", "secondary");
    AddButtonIcon(back, "home", IconPlace::BesideLabel);
    back.onClick.Add(&selection, &SelectGamePanel::OnClickHome);
    AddKeyShortcut(back, KeyCode::Escape);

    selection.homeController = &home;
    selection.leftContainer = &left;
    selection.rightContainer = &right;
    // The list was passed by value, so it can be moved in here; `cards` must not be read
    // afterwards.
    selection.sceneItemTemplates = std::move(cards);
    selection.nextButton = &next;
    selection.prevButton = &prev;

    auto& anim = panel.AddComponent<Animator>();
    // The clips move the holders built above, so a change to the holders' names or to
    // OUT_OF_VIEW_X has to be matched in the content file.
    for (auto& clip : AnimationClip::ListFromJson(ReadContentFile(MODE_CARDS_CLIPS))) anim.AddClip(std::move(clip));
    panel.AddComponent<SwipeRecognizer>().settings = swipe;
    return panel;
}

}  // namespace prism
