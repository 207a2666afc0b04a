/*
 * Walks UTF-8 text one sequence at a time. SequenceLength alone judges whether bytes are well
 * formed; the other functions step or cut by the length it returns and each decide what a 0 means
 * for them.
 */
#include "platform/ui/utf8_text.hpp"

namespace prism {

std::size_t Utf8Text::SequenceLength(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    std::size_t len;
    char32_t cp;
    if (b < 0x80) return 1;
    // The high bits of the lead byte give the length, and the mask keeps its payload. A stray
    // continuation byte, or 0xF8 and above, fits no pattern and gives 0.
    if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
    else return 0;
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, which is below the two-byte minimum of 0x80.
    if (cp < MIN_FOR_LENGTH[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool Utf8Text::IsValid(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t len = SequenceLength(s, pos);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

std::size_t Utf8Text::CountCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) {
        std::size_t len = SequenceLength(s, pos);
        // A malformed byte must still advance the position, or the loop would not end.
        pos += len ? len : 1;
    }
    return count;
}

bool Utf8Text::PopBack(std::string& s) {
    if (s.empty()) return false;
    // Step back over continuation bytes (at most three) to the lead byte.
    std::size_t start = s.size() - 1;
    for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80; ++i) --start;
    // If the tail is not exactly one sequence, only the last byte goes: for "a" followed by a
    // stray 0x80, `start` reaches the "a", whose length 1 is not 2, so the "a" stays.
    if (SequenceLength(s, start) != s.size() - start) start = s.size() - 1;
    s.erase(start);
    return true;
}

}  // namespace prism
