#pragma once
// UTF-8 helpers for text editing, text tweens and right-to-left reordering:
// all of them work on whole code points so no character is ever cut in half.
#include <cstddef>
#include <string>
#include <string_view>

namespace prism {

class Utf8Text {
public:
    // Length in bytes of the code point starting at `pos`, or 0 when the bytes
    // there are not a well-formed UTF-8 sequence (or `pos` is at the end).
    static std::size_t SequenceLength(std::string_view s, std::size_t pos);
    static bool IsValid(std::string_view s);
    // Number of code points; invalid bytes count one each.
    static std::size_t CountCodePoints(std::string_view s);
    // Removes the last code point; false when `s` is empty.
    static bool PopBack(std::string& s);
};

}  // namespace prism
