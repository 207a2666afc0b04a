/*
 * Feeds byte strings to Utf8::Next until they are used up and compares the code points with a
 * table of well-formed and malformed input.
 */
#include "platform/render/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prism {
namespace {

std::vector<uint32_t> Decode(std::string_view s) {
    std::vector<uint32_t> out;
    // There is no increment, so Next has to advance pos itself even on a bad byte, or the loop
    // would not end.
    for (std::size_t pos = 0; pos < s.size();) out.push_back(Utf8::Next(s, pos));
    return out;
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    const uint32_t R = Utf8::REPLACEMENT;
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // Broken sequences give one replacement per bad byte: ED A0 80 gives three.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},             // é
        {"\xE2\x82\xAC", {0x20AC}},       // €
        {"\xF0\x9F\x98\x80", {0x1F600}},  // emoji
        {"\xC3", {R}},                    // truncated
        {"\xE2\x82x", {R, R, 'x'}},       // broken continuation
        {"\xC0\xAF", {R, R}},             // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},      // surrogate
        {"\xFF!", {R, '!'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace prism
