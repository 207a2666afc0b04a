#pragma once
// The keys the game and its tools can ask about. Backends map their own key
// codes onto these; keys without a counterpart here are not reported.
#include <cstddef>
#include <optional>
#include <string_view>

namespace prism {

enum class KeyCode {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

constexpr std::size_t KEY_CODE_COUNT = std::size_t(KeyCode::F12) + 1;

// "A", "Alpha1", "Space", "Escape", ... (the enumerator's own name).
std::string_view KeyCodeName(KeyCode key);
// The key whose name is `name` (exact, case-sensitive); nullopt for any other text.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace prism
