#include "scenes/templates/ui_layout.hpp"

#include "platform/audio/audio_clip_library.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/keyboard_click_event.hpp"
#include "ui_helpers/button_click_effect.hpp"

namespace prism {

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
    Text& label = AddLabel(object, "", fontSize, alignment, color);
    object.AddComponent<LocalizationParamsManager>();
    object.AddComponent<Localize>().SetTerm(term);
    return label;
}

Button& AddLabelledButton(GameObject& object, Color color, int fontSize, Color labelColor) {
    object.AddComponent<Image>().color = color;
    auto& button = object.AddComponent<Button>();
    object.AddComponent<ButtonClickEffect>().effectClip = AudioClipLibrary::Shared().Get("Click");
    AddLabel(StretchUIObject("Label", object).gameObject(), "", fontSize, TextAnchor::MiddleCenter, labelColor);
    return button;
}

void AddKeyShortcut(Button& button, KeyCode key) {
    auto& shortcut = button.gameObject().AddComponent<KeyboardClickEvent>();
    shortcut.isListening = true;
    shortcut.listeningKeycode = key;
    shortcut.pressLikeATap = true;
}

}  // namespace prism
