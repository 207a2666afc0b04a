#pragma once
// Decoding UTF-8 text into code points.
#include <cstdint>
#include <string_view>

namespace prism {

class Utf8 {
public:
    static constexpr uint32_t REPLACEMENT = 0xFFFD;
    // The code point starting at `pos`, advancing `pos` past it. Malformed
    // or truncated sequences give REPLACEMENT and skip one byte.
    static uint32_t Next(std::string_view text, std::size_t& pos);
};

}  // namespace prism
