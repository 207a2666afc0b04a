/*
 * Filters bytes that may not be stored out of a text, and checks by decoding each character that a
 * text is well-formed UTF-8.
 */
#include "leaderboard/field_cleaning.hpp"

namespace prism::leaderboard {

std::string CleanField(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, which would strip every non-ASCII letter.
        auto byte = static_cast<unsigned char>(c);
        bool control = byte < 0x20 || byte == 0x7f;
        if (!control && c != '|' && c != '/' && c != '*') out += c;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t value;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            value = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            value = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            value = (value << 6) | (next & 0x3f);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        // SMALLEST is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two
        // bytes must reach.
        if (value < SMALLEST[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

}  // namespace prism::leaderboard
