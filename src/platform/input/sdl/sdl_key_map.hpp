#pragma once
// The SDL key codes the game's KeyCode has a counterpart for.
#include <SDL_keycode.h>

#include <optional>

#include "platform/input/key_code.hpp"

namespace prism {

std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key);

}  // namespace prism
