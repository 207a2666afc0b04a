/*
 * Translates a browser key code string into the game's KeyCode. Letters, digits and function keys
 * are computed from the text, and the remaining keys are looked up in a small table; an unknown
 * code gives an empty optional.
 */
#include "platform/input/web/dom_key_map.hpp"

#include <array>
#include <utility>

namespace prism {

std::optional<KeyCode> KeyCodeFromDom(std::string_view code) {
    // The size is tested first so that code[3] exists. "KeyC" gives the value 2 past A, which
    // relies on KeyCode keeping its letters consecutive.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return KeyCode(int(KeyCode::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return KeyCode(int(KeyCode::Alpha0) + (code[5] - '0'));
    // No name in the table below is an F with one or two characters after it, so this branch can
    // answer for good.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        // "F12" builds n as 1, then 12, and lands 11 past F1; "F13" is refused.
        if (n >= 1 && n <= 12) return KeyCode(int(KeyCode::F1) + n - 1);
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 16> NAMED{{
        {"Space", KeyCode::Space},           {"Escape", KeyCode::Escape},
        {"Enter", KeyCode::Return},          {"NumpadEnter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"ArrowLeft", KeyCode::LeftArrow},   {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},       {"ArrowDown", KeyCode::DownArrow},
        {"ShiftLeft", KeyCode::LeftShift},   {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},       {"AltRight", KeyCode::RightAlt},
    }};
    for (const auto& [name, key] : NAMED)
        if (name == code) return key;
    return std::nullopt;
}

}  // namespace prism
