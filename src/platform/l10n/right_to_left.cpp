#include "platform/l10n/right_to_left.hpp"

#include <vector>

#include "platform/ui/utf8_text.hpp"

namespace prism {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the unit that starts at `pos`: a placeholder, a number, or one character.
std::size_t UnitLength(std::string_view text, std::size_t pos, bool keepNumbers) {
    if (text.compare(pos, 2, "{[") == 0) {
        std::size_t end = text.find("]}", pos + 2);
        if (end != std::string_view::npos) return end + 2 - pos;
    }
    if (keepNumbers && IsDigit(text[pos])) {
        std::size_t end = pos + 1;
        // A separator belongs to the number only between two digits ("1,000.5").
        while (end < text.size() &&
               (IsDigit(text[end]) ||
                ((text[end] == '.' || text[end] == ',') && end + 1 < text.size() && IsDigit(text[end + 1]))))
            ++end;
        return end - pos;
    }
    std::size_t len = Utf8Text::SequenceLength(text, pos);
    return len ? len : 1;
}
}  // namespace

std::string RightToLeft::Fix(std::string_view text, bool keepNumbers) {
    std::vector<std::string_view> units;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = UnitLength(text, pos, keepNumbers);
        units.push_back(text.substr(pos, len));
        pos += len;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = units.size(); i-- > 0;) out += units[i];
    return out;
}

}  // namespace prism
