// The leaderboard server's request targets: any target is either a protocol
// request with its arguments checked and cleaned, or refused with a reason;
// a name or text that is kept stays within its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "leaderboard/board_request.hpp"
#include "leaderboard/request_path.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism::leaderboard;
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    if (!IsProtocolTarget(target)) return 0;
    const auto path = SplitRequestPath(target);
    const RequestPath* split = std::get_if<RequestPath>(&path);
    if (!split) return 0;
    const auto request = ParseBoardRequest(*split);
    if (const BoardRequest* parsed = std::get_if<BoardRequest>(&request)) {
        if (parsed->entry.name.size() > BoardRequest::MAX_NAME_BYTES ||
            parsed->entry.text.size() > BoardRequest::MAX_TEXT_BYTES)
            std::abort();
    }
    return 0;
}
