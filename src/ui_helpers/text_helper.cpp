/*
 * Passes clipboard reads and writes straight to the platform's clipboard and keeps no state.
 */
#include "ui_helpers/text_helper.hpp"

#include "platform/services/clipboard.hpp"

namespace prism {

bool TextHelper::CopyToPasteboard(const std::string& text) { return Clipboard::SetText(text); }

std::string TextHelper::GetTextFromPasteboard() { return Clipboard::GetText(); }

}  // namespace prism
