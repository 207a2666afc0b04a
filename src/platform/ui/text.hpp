#pragma once
// A UI text: its string (with rich-text colour markup when `richText` is on),
// font size in canvas units, alignment within its rectangle and colour. The
// renderer draws `runs()`: the text split into pieces of one colour and style.
// With `outlineWidth` above 0 every glyph is first drawn in `outlineColor`
// around its shape, that many canvas units out, so the text reads over any
// background.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.hpp"
#include "platform/ui/rich_text.hpp"

namespace prism {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.85f};

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // The pieces to draw, in order; with `richText` off, the whole text in `color`.
    const std::vector<TextRun>& runs() const;
    // The text as the player reads it (markup removed when `richText` is on).
    std::string PlainText() const;

    const Text* AsText() const override { return this; }

private:
    std::string text_;
    // Parse cache, rebuilt when the text, colour or markup switch changed.
    mutable std::vector<TextRun> runs_;
    mutable bool parsed_ = false;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = true;
};

}  // namespace prism
