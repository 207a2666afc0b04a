/*
 * Builds small widgets from the shared layout helpers and the UI style. The button and text
 * builders place an object by its centre, give it an empty or styled label and attach a Localize
 * that supplies the wording from a term. The modal frame instead turns an existing object into a
 * full-size shade and puts a plate in its middle.
 */
#include "scenes/templates/home_widgets.hpp"

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {

Button& BuildTermButton(const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                        const char* term, const char* look) {
    GameObject& object = PlaceUIObject(name, parent, anchor, {0.5f, 0.5f}, position, size).gameObject();
    Button& button = AddLabelledButton(object, look, home_style::BUTTON_FONT);
    auto& localize = object.Find("Label")->AddComponent<Localize>();
    // The Localize is on the label even when no term is given, so a screen can set one on it
    // later.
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
    // Anchored to opposite corners, the size counts relative to the parent, so {0, 0} means
    // exactly as large as the parent.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    // The shade catches every tap, so nothing behind the panel reacts.
    root.AddComponent<Image>().color = UiStyle::Shared().Panel("shade").fill;
    GameObject& frame = PlaceUIObject("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size).gameObject();
    AddPanelPlate(frame, "modal");
    return frame;
}

}  // namespace prism
