/*
 * Converts keys to names and back through one table indexed by the enumerator's value.
 */
#include "platform/input/key_code.hpp"

#include <array>

namespace prism {
namespace {

// Positions must match KeyCode's order exactly. The array's size is fixed by KEY_CODE_COUNT, so an
// entry left out still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Escape", "Return", "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

// A value outside the enum makes at() throw std::out_of_range.
std::string_view KeyCodeName(KeyCode key) { return NAMES.at(std::size_t(key)); }

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return KeyCode(i);
    return std::nullopt;
}

}  // namespace prism
