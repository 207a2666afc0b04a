#pragma once
// Small helpers the screen layouts are written with, in canvas units of the
// 1920x1080 reference layout.
#include <string>
#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/input/key_code.hpp"
#include "platform/ui/text.hpp"

namespace prism {

class Button;
class Image;
class RectTransform;

// A UI object under `parent` whose pivot sits at `anchor` of the parent's
// rectangle, moved by `position`.
RectTransform& PlaceUIObject(std::string name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                             Vec2 size);
// A UI object covering its parent's rectangle, `inset` units inside its edges.
RectTransform& StretchUIObject(std::string name, GameObject& parent, float inset = 0);
// A text on `object` that never catches pointers.
Text& AddLabel(GameObject& object, std::string_view text, int fontSize, TextAnchor alignment, Color color);
// A text on `object` that shows a localised term with named parameters (the
// Localize and LocalizationParamsManager on its object) and never catches pointers.
Text& AddTermLabel(GameObject& object, std::string_view term, int fontSize, TextAnchor alignment, Color color);
// A button in the style's button look `look` ("primary", "secondary"): a
// rounded plate with an outline child "Outline" and a centred label child
// "Label", coloured by its state, sounding the "Click" effect when pressed.
Button& AddLabelledButton(GameObject& object, const char* look, int fontSize);
// Shows the style's icon `icon` on the button, in its label's colour: alone in
// its middle, or left of a label that moves aside for it.
enum class IconPlace { Alone, BesideLabel };
void AddButtonIcon(Button& button, const char* icon, IconPlace place);
// A rounded panel background of the style's panel `panel` on `object`, with
// its outline child "Outline" (call it before adding the panel's other
// children, so they are drawn over the outline).
Image& AddPanelPlate(GameObject& object, const char* panel);
// The style's text outline, so a text reads over the running game.
Text& OutlineText(Text& text);
// `key` presses the button as a tap would (not while something covers it).
void AddKeyShortcut(Button& button, KeyCode key);

}  // namespace prism
