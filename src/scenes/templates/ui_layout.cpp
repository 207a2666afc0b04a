/*
 * Creates UI objects and puts labels, buttons, icons and plates on them, with colours and sprites
 * taken from the shared UiStyle. PlaceUIObject and StretchUIObject make the rectangles, and the
 * other helpers add components to an object they are given. The button helpers depend on order:
 * AddLabelledButton creates the "Label" child and the ButtonLook that AddButtonIcon later looks
 * up. Most return what they made, so a caller can adjust it afterwards.
 */
#include "scenes/templates/ui_layout.hpp"

#include "platform/audio/audio_clip_library.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_look.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "player/keyboard_click_event.hpp"
#include "ui_helpers/button_click_effect.hpp"

namespace prism {

// Both anchors are the same point, so the size delta is the object's actual size and does not
// follow the parent's. With anchor and pivot at {0.5, 1} and position {0, -40}, the object's top
// edge lies 40 below the parent's.
RectTransform& PlaceUIObject(std::string name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                             Vec2 size) {
    auto& rt = *CreateUIObject(std::move(name), &parent).GetComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

RectTransform& StretchUIObject(std::string name, GameObject& parent, float inset) {
    auto& rt = *CreateUIObject(std::move(name), &parent).GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners the size delta is the difference from the parent's
    // size, so an inset of 10 gives -20 on each axis.
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

Text& AddLabel(GameObject& object, std::string_view text, int fontSize, TextAnchor alignment, Color color) {
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

Text& AddTermLabel(GameObject& object, std::string_view term, int fontSize, TextAnchor alignment, Color color) {
    // The text starts empty because the words come from the term set on the Localize below.
    Text& label = AddLabel(object, "", fontSize, alignment, color);
    object.AddComponent<LocalizationParamsManager>();
    object.AddComponent<Localize>().SetTerm(term);
    return label;
}

namespace {

// An image under `object` covering it, drawn before its other children and never catching pointers.
Image& AddOutline(GameObject& object) {
    // The colour is left to the caller: AddPanelPlate sets it directly, while a button hands the
    // image to its ButtonLook.
    auto& outline = StretchUIObject("Outline", object).gameObject().AddComponent<Image>();
    outline.sprite = UiStyle::OUTLINE_SPRITE;
    outline.raycastTarget = false;
    return outline;
}

// The icon's side as a part of the button's height.
constexpr float ICON_HEIGHT = 0.5f;

}  // namespace

Button& AddLabelledButton(GameObject& object, const char* look, int fontSize) {
    const UiStyle& style = UiStyle::Shared();
    // The fill sits on the button's own object and, unlike the outline and label, does not have
    // its raycastTarget turned off here.
    auto& fill = object.AddComponent<Image>();
    fill.sprite = UiStyle::PLATE_SPRITE;
    auto& button = object.AddComponent<Button>();
    object.AddComponent<ButtonClickEffect>().effectClip = AudioClipLibrary::Shared().Get("Click");
    // Made before the label, so the label is drawn over it.
    Image& outline = AddOutline(object);
    Text& label = AddLabel(StretchUIObject("Label", object).gameObject(), "", fontSize, TextAnchor::MiddleCenter,
                           Color::white());
    auto& looks = object.AddComponent<ButtonLook>();
    looks.looks = style.Button(look);
    looks.fill = &fill;
    looks.outline = &outline;
    looks.label = &label;
    // Comes last because the look needs its fill, outline and label set before it can colour them.
    looks.Apply();
    return button;
}

// The button needs its final size and a child "Label" beforehand, even for an icon that stands
// alone, because the label is looked up in both cases. The size delta is read as the real size,
// which holds for a button placed at a single anchor point.
void AddButtonIcon(Button& button, const char* icon, IconPlace place) {
    GameObject& object = button.gameObject();
    const Vec2 size = object.GetComponent<RectTransform>()->sizeDelta();
    const float side = size.y * ICON_HEIGHT, gap = size.y * 0.15f;
    auto* looks = object.GetComponent<ButtonLook>();
    RectTransform* label = object.Find("Label")->GetComponent<RectTransform>();
    Vec2 at{0, 0};
    if (place == IconPlace::BesideLabel) {
        // The icon at the left, the label centred in the room to its right.
        at = {-size.x / 2 + gap + side / 2, 0};
        // For a 400 by 120 button the side is 60 and the gap 18, so the icon's centre is at -152
        // and `taken` is 78. The label shrinks to 322 and moves 39 to the right, so it starts at
        // -122, exactly the icon's right edge. This counts on a label stretched over the whole
        // button, as AddLabelledButton makes it.
        const float taken = gap + side;
        label->SetSizeDelta({-taken, 0});
        label->SetAnchoredPosition({taken / 2, 0});
    }
    auto& image = PlaceUIObject("Icon", object, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {side, side})
                      .gameObject()
                      .AddComponent<Image>();
    image.sprite = UiStyle::Shared().Icon(icon);
    image.raycastTarget = false;
    // The look was last applied before this icon existed, so it is applied again to colour it. A
    // button without a ButtonLook still gets the icon.
    if (looks) {
        looks->icon = &image;
        looks->Apply();
    }
}

Image& AddPanelPlate(GameObject& object, const char* panel) {
    const UiPanelStyle& style = UiStyle::Shared().Panel(panel);
    auto& plate = object.AddComponent<Image>();
    plate.sprite = UiStyle::PLATE_SPRITE;
    plate.color = style.fill;
    AddOutline(object).color = style.outline;
    return plate;
}

// Returns the text it was given, so a call can wrap the one that creates the label.
Text& OutlineText(Text& text) {
    const UiStyle& style = UiStyle::Shared();
    text.outlineColor = style.textOutline();
    text.outlineWidth = style.textOutlineWidth();
    return text;
}

void AddKeyShortcut(Button& button, KeyCode key) {
    auto& shortcut = button.gameObject().AddComponent<KeyboardClickEvent>();
    shortcut.isListening = true;
    shortcut.listeningKeycode = key;
    shortcut.pressLikeATap = true;
}

}  // namespace prism
