#pragma once
// Widgets the home scene's screens are built from.
#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/text.hpp"

namespace prism {

class Button;

// A button in the style's look `look` under `parent` whose label "Label"
// shows `term` (an empty one: the screen sets the label's term).
Button& BuildTermButton(const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                        const char* term, const char* look);
// A text showing `term`, not catching pointers.
Text& BuildTermText(const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* term,
                    int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A full-screen shade that catches every tap, with a rounded frame "Panel"
// of `size` in its middle; returns the frame.
GameObject& BuildModalFrame(GameObject& root, Vec2 size);

}  // namespace prism
