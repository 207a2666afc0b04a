#pragma once
// Display order for right-to-left languages. Text is stored in reading order;
// a renderer that lays glyphs out left to right shows it correctly once the
// characters are reversed. Runs of digits (with the separators inside a
// number) keep their order, so numbers still read left to right, and
// parameter placeholders "{[NAME]}" stay whole so they can be filled in
// afterwards. Letters are reversed one by one; joining forms are left to the
// font, and colour markup is not kept together (right-to-left texts carry none).
#include <string>
#include <string_view>

namespace prism {

class RightToLeft {
public:
    static std::string Fix(std::string_view text, bool keepNumbers = true);
};

}  // namespace prism
