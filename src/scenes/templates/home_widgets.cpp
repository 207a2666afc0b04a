#include "scenes/templates/home_widgets.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {

Button& BuildTermButton(const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                        const char* term, Color plate) {
    GameObject& object = PlaceUIObject(name, parent, anchor, {0.5f, 0.5f}, position, size).gameObject();
    Button& button = AddLabelledButton(object, plate, home_style::BUTTON_FONT, home_style::PLATE_LABEL);
    object.GetComponent<Image>()->sprite = SpriteRegistry::ROUNDED_RECT;
    auto& localize = object.Find("Label")->AddComponent<Localize>();
    if (*term) localize.SetTerm(term);
    return button;
}

Text& BuildTermText(const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* term,
                    int fontSize, Color color, TextAnchor alignment) {
    GameObject& object = PlaceUIObject(name, parent, anchor, {0.5f, 0.5f}, position, size).gameObject();
    Text& text = AddLabel(object, "", fontSize, alignment, color);
    object.AddComponent<Localize>().SetTerm(term);
    return text;
}

GameObject& BuildModalFrame(GameObject& root, Vec2 size) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    // The shade catches every tap, so nothing behind the panel reacts.
    root.AddComponent<Image>().color = home_style::SHADE;
    GameObject& frame = PlaceUIObject("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size).gameObject();
    auto& plate = frame.AddComponent<Image>();
    plate.sprite = SpriteRegistry::ROUNDED_RECT;
    plate.color = home_style::PANEL;
    return frame;
}

}  // namespace prism
