// The web leaderboard's pipe lines as the game reads them: any line gives a
// record, and a score or seconds that reads as a number reads so again from
// its own decimal form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "social/dreamlo_board_record.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const DreamloBoardRecord record = DreamloBoardRecord::FromPipeLine(text.substr(0, end));
        if (DreamloBoardRecord::ParseInt32(std::to_string(record.score)) != record.score) std::abort();
        if (DreamloBoardRecord::ParseInt32(std::to_string(record.seconds)) != record.seconds) std::abort();
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return 0;
}
