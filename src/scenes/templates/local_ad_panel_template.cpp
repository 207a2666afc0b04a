/*
 * Makes the template of a full-screen ad whose picture, title, text and button wording are left
 * for the panel component to fill through the view pointers set here. The picture is itself a
 * button, and the caption and the action button are its children, so they move and resize with it.
 * The close button hangs on the root instead, with a handler of its own.
 */
#include "scenes/templates/local_ad_panel_template.hpp"

#include "ads/local_ad_panel.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

// Lets a quarter of the scene behind show through.
constexpr Color SHADE_COLOR{0, 0, 0, 0.75f};
// White, so the picture shows in its own colours.
constexpr Color PICTURE_COLOR = Color::white();
// Behind the title and the text, so they read on any picture.
constexpr Color CAPTION_COLOR{0.04f, 0.05f, 0.10f, 0.62f};
constexpr Color CAPTION_TEXT_COLOR = Color::white();
constexpr float PICTURE_INSET = 60;
constexpr float CAPTION_MARGIN = 28;
constexpr float CAPTION_HEIGHT = 330;
constexpr int TITLE_FONT = 84;
constexpr int TEXT_FONT = 42;
constexpr Vec2 ACTION_SIZE{460, 130};
constexpr float ACTION_MARGIN = 56;
constexpr int ACTION_FONT = 60;
constexpr float CLOSE_SIZE = 120;
constexpr float CLOSE_MARGIN = 30;
constexpr int CLOSE_FONT = 72;

// The caption at the top of the picture: the title above the text.
void BuildCaption(GameObject& picture, LocalAdPanel& panel) {
    RectTransform& caption = PlaceUIObject("Caption", picture, {0.5f, 1}, {0.5f, 1}, {0, -CAPTION_MARGIN}, {0, CAPTION_HEIGHT});
    // Replaces the centred anchors given above: the caption now follows the picture's width, less
    // 28 units on each side, and still hangs from the top at its fixed height.
    caption.SetAnchors({0, 1}, {1, 1});
    caption.SetSizeDelta({-2 * CAPTION_MARGIN, CAPTION_HEIGHT});
    auto& plate = caption.gameObject().AddComponent<Image>();
    plate.color = CAPTION_COLOR;
    // Lets a tap on the caption reach the picture's button beneath it.
    plate.raycastTarget = false;

    GameObject& title = PlaceUIObject("Title", caption.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {0, 120}).gameObject();
    // Stretched over the caption's width; it occupies 20 to 140 units below the caption's top.
    title.GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    Text& titleText = AddLabel(title, "", TITLE_FONT, TextAnchor::MiddleCenter, CAPTION_TEXT_COLOR);
    titleText.outlineWidth = 3;
    panel.titleView = &titleText;

    GameObject& text = StretchUIObject("Text", caption.gameObject()).gameObject();
    auto& textRect = *text.GetComponent<RectTransform>();
    textRect.SetAnchors({0, 0}, {1, 1});
    // Fits the text under the title. The height is 330 - 160 = 170 and the centre lies 70 below
    // the caption's, so the text runs from 150 to 320 below the top: 10 units clear of the title
    // and 10 above the lower edge.
    textRect.SetSizeDelta({-40, -160});
    textRect.SetAnchoredPosition({0, -70});
    panel.textView = &AddLabel(text, "", TEXT_FONT, TextAnchor::MiddleCenter, CAPTION_TEXT_COLOR);
}

}  // namespace

TemplateRef LocalAdPanelTemplate() {
    return MakeTemplate("LocalAdPanel", [](GameObject& o) {
        auto& root = o.AddComponent<RectTransform>();
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
        // The shade catches every tap, so nothing behind the ad reacts.
        o.AddComponent<Image>().color = SHADE_COLOR;
        auto& panel = o.AddComponent<LocalAdPanel>();

        // The inset leaves a border of the shade visible around the picture.
        GameObject& frame = StretchUIObject("Frame", o, PICTURE_INSET).gameObject();
        GameObject& picture = StretchUIObject("AdImage", frame).gameObject();
        auto& image = picture.AddComponent<Image>();
        image.color = PICTURE_COLOR;
        picture.AddComponent<Button>().onClick.Add(&panel, &LocalAdPanel::OnClickPanel);
        // The pointers given to the panel refer to views within its own object tree, so a view
        // that is replaced here needs its pointer set again.
        panel.adImageView = &image;
        BuildCaption(picture, panel);

        // The call to action does what a tap on the picture does.
        GameObject& action =
            PlaceUIObject("ActionButton", picture, {0.5f, 0}, {0.5f, 0}, {0, ACTION_MARGIN}, ACTION_SIZE).gameObject();
        AddLabelledButton(action, "primary", ACTION_FONT)
            .onClick.Add(&panel, &LocalAdPanel::OnClickPanel);
        // Taken from the "Label" child that AddLabelledButton makes, so the panel can change the
        // wording without knowing the button's structure.
        panel.buttonTextView = action.Find("Label")->GetComponent<Text>();

        // Added after the frame and outside it because the two overlap: the button spans 30 to 150
        // units from the top and right edges, while the picture starts at 60. A tap here must
        // close the ad, not open it.
        GameObject& close =
            PlaceUIObject("CloseButton", o, {1, 1}, {1, 1}, {-CLOSE_MARGIN, -CLOSE_MARGIN}, {CLOSE_SIZE, CLOSE_SIZE})
                .gameObject();
        Button& closeButton = AddLabelledButton(close, "secondary", CLOSE_FONT);
        closeButton.onClick.Add(&panel, &LocalAdPanel::OnClickClose);
        AddButtonIcon(closeButton, "close", IconPlace::Alone);
    });
}

}  // namespace prism
