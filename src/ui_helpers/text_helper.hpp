#pragma once
// The system clipboard for the screens (a player id to copy, a code to paste).
#include <string>

namespace prism {

class TextHelper {
public:
    // Puts `text` on the clipboard; false (and logged) when the system refused it.
    static bool CopyToPasteboard(const std::string& text);
    static std::string GetTextFromPasteboard();
};

}  // namespace prism
