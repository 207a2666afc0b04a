/*
 * Holds a text and splits it into runs on demand, caching them as views into its own string; after
 * SetText, fetch runs() again before using them.
 */
#include "platform/ui/text.hpp"

namespace prism {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    parsed_ = false;
}

const std::vector<TextRun>& Text::runs() const {
    // Colour and markup switch are public fields that change without a setter, so they are
    // compared here.
    if (parsed_ && parsedColor_ == color && parsedRich_ == richText) return runs_;
    if (richText) {
        RichText::Parse(text_, color, runs_);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back({text_, color});
    }
    parsed_ = true;
    parsedColor_ = color;
    parsedRich_ = richText;
    return runs_;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const auto& r : runs()) plain += r.text;
    return plain;
}

}  // namespace prism
