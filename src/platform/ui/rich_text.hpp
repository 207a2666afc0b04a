#pragma once
// Colour markup in UI texts: "<color=red>", "<color=#DB9019>" (also #RGB,
// #RGBA, #RRGGBBAA, and the value in double quotes) closed by "</color>",
// bold "<b>…</b>" and italic "<i>…</i>"; between "<noparse>" and
// "</noparse>" no tag is read. Tags nest; a tag left open lasts
// to the end of the text. Anything that is not a well-formed tag — an
// unknown tag, a colour that cannot be read, a closing tag with nothing open,
// nesting deeper than MAX_DEPTH — is shown as plain text, so no text can make
// the parser fail.
//
// A marked-up colour keeps the text's own alpha as a factor, so fading a text
// fades its coloured parts too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

struct TextRun {
    std::string_view text;  // a view into the parsed markup
    Color color;
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    static constexpr int MAX_DEPTH = 32;

    // Replaces `out` with the runs of `markup`, in order; empty runs are left out.
    static void Parse(std::string_view markup, Color baseColor, std::vector<TextRun>& out);
    // A colour name ("red", "white", … case-insensitive) or "#" and 3, 4, 6 or 8 hex digits.
    static bool ParseColor(std::string_view value, Color& out);
    // Markup that shows `plain` exactly as it is, whatever tags it contains:
    // for texts from outside, such as player names from a leaderboard.
    static std::string Escape(std::string_view plain);
    // Length of the tag of a known kind starting at markup[pos], 0 when there is none.
    static std::size_t TagLength(std::string_view markup, std::size_t pos);
};

}  // namespace prism
