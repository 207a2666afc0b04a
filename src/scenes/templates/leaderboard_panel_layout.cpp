/*
 * Builds the leaderboard screen from one set of code and two sets of sizes. A template captures
 * its Metrics; BuildPanel then lays out the shade, the scaled frame, the title, the list and the
 * buttons, and hands the panel component a row template made from the same Metrics. The panel
 * component is added before the controls, since their click handlers point at it, and the name
 * editor comes last so that it covers the rest of the frame.
 */
#include "scenes/templates/leaderboard_panel_layout.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/player_rank_item.hpp"

namespace prism {
namespace {

using Panel = CustomLeaderboardPanel;

constexpr Color LIST_COLOR{0.08f, 0.09f, 0.15f, 1};
// Almost transparent, so a row shows as a slightly lighter band on the list's dark plate.
constexpr Color ROW_COLOR{1, 1, 1, 0.06f};
constexpr Color TITLE_COLOR = Color::white();
constexpr Color TEXT_COLOR{0.9f, 0.92f, 0.97f};
constexpr Color RANK_COLOR{1.0f, 0.85f, 0.35f};
constexpr Color PICTURE_COLOR{0.55f, 0.8f, 1.0f};
constexpr Color INPUT_COLOR{1, 1, 1, 1};
constexpr Color INPUT_TEXT_COLOR{0.1f, 0.1f, 0.15f};
constexpr Color PLACEHOLDER_COLOR{0.55f, 0.55f, 0.6f};
constexpr int NAME_CHARACTER_LIMIT = 24;

// Sizes of one layout, in the frame's own units.
struct Metrics {
    const char* name;
    Vec2 frame;
    // Applied to the frame's transform, so the other sizes here stay unscaled. The TALL frame of
    // 768 by 1170 covers 1920 by 2925 canvas units at 2.5.
    float scale;
    // Height of a row's cell, taken from the panel class. The row itself is drawn at 92 percent of
    // it, which leaves a gap to the next one.
    float rowHeight;
    int titleFont;
    int textFont;
    int rankFont;
    int buttonFont;
    Vec2 button;
    float margin;
    // How far the frame sits above the middle of the canvas.
    float raise;
};

// Short of the screen's height by a banner at the top and at the bottom.
constexpr Metrics TALL{"Tall", {768, 1170}, 2.5f, Panel::TALL_CELL_HEIGHT, 32, 22, 30, 26, {200, 64}, 24, 0};
// Clear of a banner along the top edge (Home) or the bottom edge (game over).
constexpr Metrics WIDE{"Wide", {1400, 770}, 1.0f, Panel::WIDE_CELL_HEIGHT, 64, 38, 52, 40, {300, 96}, 36, 0};

// The text starts empty because the Localize on the same object supplies it from the term.
Text& AddLocalizedLabel(GameObject& object, const char* term, int fontSize, TextAnchor alignment, Color color) {
    Text& text = AddLabel(object, "", fontSize, alignment, color);
    object.AddComponent<Localize>().SetTerm(term);
    return text;
}

// Relies on AddLabelledButton making a child called "Label": the lookup is used without a check,
// so that name must stay. Returns the button so that the caller can attach its click handler
// directly.
Button& AddButton(GameObject& parent, const char* name, const char* term, const Metrics& m, Vec2 anchor, Vec2 pivot,
                  Vec2 position) {
    GameObject& object = PlaceUIObject(name, parent, anchor, pivot, position, m.button).gameObject();
    Button& button = AddLabelledButton(object, "secondary", m.buttonFont);
    object.Find("Label")->AddComponent<Localize>().SetTerm(term);
    return button;
}

// The builder keeps its own copy of the metrics, so it does not depend on how long the caller's
// reference lives.
TemplateRef RowTemplate(const Metrics& m) {
    return MakeTemplate(std::string("LeaderboardRow") + m.name, [m](GameObject& row) {
        auto& rect = row.AddComponent<RectTransform>();
        // Across the top of the content; the screen moves each row down by its index.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        // The width is the content's less one margin, half of it on each side. A TALL cell of 72
        // gives a row of 66.24, which leaves 5.76 units between neighbours.
        rect.SetSizeDelta({-m.margin, m.rowHeight - m.rowHeight * 0.08f});
        rect.SetAnchoredPosition({0, 0});
        row.AddComponent<Image>().color = ROW_COLOR;
        const float h = m.rowHeight * 0.92f;
        // The picture starts half a margin from the left and the text a full margin plus the
        // picture's width, so half a margin stays between them. In TALL the picture is about 46
        // units wide, from 12 to 58, and the text starts at about 70.
        const float picture = h * 0.7f;
        GameObject& image = PlaceUIObject(PlayerRankItem::PLATFORM_IMAGE, row, {0, 0.5f}, {0, 0.5f},
                                          {m.margin * 0.5f, 0}, {picture, picture})
                                .gameObject();
        Image& platform = image.AddComponent<Image>();
        platform.sprite = SpriteRegistry::CIRCLE;
        platform.color = PICTURE_COLOR;
        platform.raycastTarget = false;
        GameObject& info = PlaceUIObject(PlayerRankItem::PLAYER_INFO_TEXT, row, {0, 0.5f}, {0, 0.5f},
                                         {m.margin + picture, 0}, {m.frame.x * 0.6f, h})
                               .gameObject();
        AddLabel(info, "", m.textFont, TextAnchor::MiddleLeft, TEXT_COLOR);
        GameObject& rank = PlaceUIObject(PlayerRankItem::RANK_TEXT, row, {1, 0.5f}, {1, 0.5f}, {-m.margin, 0},
                                         {m.frame.x * 0.2f, h})
                               .gameObject();
        AddLabel(rank, "", m.rankFont, TextAnchor::MiddleRight, RANK_COLOR);
        // The three children above are named by this class's constants; keep using the constants
        // so that the names agree.
        row.AddComponent<PlayerRankItem>();
    });
}

// Builds the editor's views first, then adds the component and connects the input and both buttons
// to it. The result is returned for BuildPanel to store in the leaderboard panel.
EditPlayerNamePanel& BuildNameEditor(GameObject& frame, const Metrics& m) {
    // Over the whole frame, so nothing behind it takes a tap while it is open.
    GameObject& editor = StretchUIObject("EditPlayerNamePanel", frame).gameObject();
    editor.AddComponent<Image>().color = UiStyle::Shared().Panel("shade").fill;
    GameObject& box = PlaceUIObject("Box", editor, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {m.frame.x * 0.85f, m.button.y * 4.5f})
                          .gameObject();
    AddPanelPlate(box, "modal");
    GameObject& prompt = PlaceUIObject("Prompt", box, {0.5f, 1}, {0.5f, 1}, {0, -m.margin * 0.5f},
                                       {m.frame.x * 0.8f, m.button.y})
                             .gameObject();
    AddLocalizedLabel(prompt, "EditNamePrompt", m.buttonFont, TextAnchor::MiddleCenter, TITLE_COLOR);

    // The box is 4.5 button heights tall to hold three bands. Measured up from its bottom in TALL,
    // where it is 288 high, the buttons take 12 to 76, the input 121.6 to 192 and the prompt 212
    // to 276.
    GameObject& inputObject = PlaceUIObject("NameInput", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, m.button.y * 0.2f},
                                            {m.frame.x * 0.75f, m.button.y * 1.1f})
                                  .gameObject();
    Image& inputImage = inputObject.AddComponent<Image>();
    inputImage.color = INPUT_COLOR;
    inputImage.sprite = SpriteRegistry::ROUNDED_RECT;
    auto& input = inputObject.AddComponent<InputField>();
    input.characterLimit = NAME_CHARACTER_LIMIT;
    GameObject& text = StretchUIObject("Text", inputObject, m.margin * 0.5f).gameObject();
    Text& typed = AddLabel(text, "", m.buttonFont, TextAnchor::MiddleLeft, INPUT_TEXT_COLOR);
    // Markup typed into a name is shown as the characters themselves instead of changing the
    // text's look.
    typed.richText = false;
    GameObject& placeholder = StretchUIObject("Placeholder", inputObject, m.margin * 0.5f).gameObject();
    AddLocalizedLabel(placeholder, "NamePlaceholder", m.buttonFont, TextAnchor::MiddleLeft, PLACEHOLDER_COLOR);
    input.textComponent = &typed;
    input.placeholder = &placeholder;

    auto& panel = editor.AddComponent<EditPlayerNamePanel>();
    panel.inputField = &input;
    const float y = m.margin * 0.5f;
    // Cancel is placed by its right corner and Confirm by its left, each half a margin from the
    // centre line, so the gap between them is one margin: 24 units in TALL, 36 in WIDE.
    AddButton(box, "CancelButton", "Cancel", m, {0.5f, 0}, {1, 0}, {-m.margin * 0.5f, y})
        .onClick.Add(&panel, &EditPlayerNamePanel::ClosePanel);
    AddButton(box, "ConfirmButton", "Confirm", m, {0.5f, 0}, {0, 0}, {m.margin * 0.5f, y})
        .onClick.Add(&panel, &EditPlayerNamePanel::OnClickConfirm);
    return panel;
}

void BuildPanel(GameObject& root, const Metrics& m) {
    root.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    root.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    // The shade catches every tap, so nothing behind the screen reacts.
    root.AddComponent<Image>().color = UiStyle::Shared().Panel("shade").fill;
    RectTransform& frameRect = PlaceUIObject("Frame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, m.raise}, m.frame);
    GameObject& frame = frameRect.gameObject();
    frame.transform().localScale = {m.scale, m.scale, 1};
    AddPanelPlate(frame, "modal");

    // Must exist before the buttons below, whose handlers take its address.
    auto& panel = root.AddComponent<Panel>();
    panel.itemTemplate = RowTemplate(m);

    GameObject& title = PlaceUIObject(Panel::TITLE_TEXT, frame, {0.5f, 1}, {0.5f, 1}, {0, -m.margin * 0.6f},
                                      {m.frame.x - 2 * m.button.x, m.button.y * 1.2f})
                            .gameObject();
    AddLabel(title, "", m.titleFont, TextAnchor::MiddleCenter, TITLE_COLOR);
    // No term is given here or for the tips line, unlike the fixed captions, which get theirs
    // while the panel is built.
    title.AddComponent<Localize>();
    AddButton(frame, "CloseButton", "Close", m, {1, 1}, {1, 1}, {-m.margin * 0.6f, -m.margin * 0.6f})
        .onClick.Add(&panel, &Panel::OnClickClose);

    // Heights kept free above and below the list for the title and the edit button. In TALL they
    // are 28.8 + 76.8 = 105.6 and 33.6 + 64 = 97.6.
    const float top = m.margin * 1.2f + m.button.y * 1.2f;
    const float bottom = m.margin * 1.4f + m.button.y;
    RectTransform& listRect = StretchUIObject("RankingScrollView", frame, 0);
    listRect.SetAnchors({0, 0}, {1, 1});
    // The list takes what the two strips leave: in TALL 1170 - 203.2 = 966.8 units of height.
    listRect.SetSizeDelta({-2 * m.margin, -(top + bottom)});
    // Half the difference of the strips moves the list off the centre so that both edges fit. In
    // TALL that is -4, which puts it from 97.6 to 1064.4 above the frame's bottom, 105.6 short of
    // the top.
    listRect.SetAnchoredPosition({0, (bottom - top) / 2});
    GameObject& list = listRect.gameObject();
    Image& listImage = list.AddComponent<Image>();
    listImage.sprite = UiStyle::PLATE_SPRITE;
    listImage.color = LIST_COLOR;
    // Cuts off the rows that are scrolled beyond the list's edges.
    list.AddComponent<RectMask>();
    auto& scroll = list.AddComponent<ScrollRect>();
    RectTransform& content = *CreateUIObject("Content", &list).GetComponent<RectTransform>();
    // Held by its top edge and starting with no height, the content extends downwards when it is
    // given one, and the first row stays at the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll.content = &content;

    // Centred on the list by the same offset, but a child of the frame, so neither the mask nor
    // scrolling affects it.
    GameObject& tips = PlaceUIObject(Panel::TIPS_TEXT, frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, (bottom - top) / 2},
                                     {m.frame.x - 2 * m.margin, m.button.y})
                           .gameObject();
    AddLabel(tips, "", m.buttonFont, TextAnchor::MiddleCenter, TEXT_COLOR);
    tips.AddComponent<Localize>();

    AddButton(frame, Panel::EDIT_NAME_BUTTON, "EditName", m, {0.5f, 0}, {0.5f, 0}, {0, m.margin * 0.7f})
        .onClick.Add(&panel, &Panel::OnClickEditPlayerName);
    // Built last so that it follows the list and the buttons among the frame's children and lies
    // over them.
    panel.editPlayerNamePanel = &BuildNameEditor(frame, m);
}

// Both layouts give their object the same name, so a search by name finds whichever one is open.
TemplateRef PanelTemplate(const Metrics& m) {
    return MakeTemplate(LEADERBOARD_PANEL_NAME, [m](GameObject& root) { BuildPanel(root, m); });
}

}  // namespace

TemplateRef LeaderboardPanelTallTemplate() { return PanelTemplate(TALL); }
TemplateRef LeaderboardPanelWideTemplate() { return PanelTemplate(WIDE); }

}  // namespace prism
