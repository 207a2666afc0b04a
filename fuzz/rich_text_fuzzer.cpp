// Colour markup in UI texts: any text parses, in one pass, into runs that
// are views into it, in order and never overlapping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/ui/rich_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    static std::vector<TextRun> runs;
    RichText::Parse(markup, {1, 1, 1, 0.5f}, runs);
    const char* next = markup.data();
    for (const TextRun& run : runs) {
        if (run.text.empty() || run.text.data() < next || run.text.data() + run.text.size() > markup.data() + size)
            std::abort();
        next = run.text.data() + run.text.size();
        if (!(run.color.a >= 0 && run.color.a <= 0.5f)) std::abort();
    }
    for (std::size_t pos = 0; pos < size; ++pos)
        if (RichText::TagLength(markup, pos) > size - pos) std::abort();
    return 0;
}
