#pragma once
// The browser's physical key names (KeyboardEvent.code: "KeyA", "Digit1",
// "ArrowLeft", "Space", …) the game's KeyCode has a counterpart for.
#include <optional>
#include <string_view>

#include "platform/input/key_code.hpp"

namespace prism {

std::optional<KeyCode> KeyCodeFromDom(std::string_view code);

}  // namespace prism
