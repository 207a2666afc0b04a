/*
 * Decodes one code point per call and moves the position by at least one byte, so a loop over
 * broken text still ends.
 */
#include "platform/render/utf8.hpp"

namespace prism {

// `pos` must be below text.size(), as the first byte is read unchecked.
uint32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return uint32_t(uint8_t(text[i])); };
    const uint32_t b0 = byte(pos);
    int length = 0;
    uint32_t cp = 0, minimum = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        // `minimum` exposes overlong forms: C1 81 decodes to 0x41, below 0x80, and is refused.
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT;
    }
    if (pos + std::size_t(length) > text.size()) {
        ++pos;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        uint32_t b = byte(pos + std::size_t(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT;
    }
    pos += std::size_t(length);
    return cp;
}

}  // namespace prism
