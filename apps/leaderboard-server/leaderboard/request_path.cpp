/*
 * Splits a request target under the protocol prefix into a code, a command and further arguments,
 * or gives the refusal to send back. The path is cut at its slashes first and each piece is
 * percent-decoded afterwards, so an escaped "%2F" stays inside its segment.
 */
#include "leaderboard/request_path.hpp"

#include <optional>

namespace prism::leaderboard {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives nothing for an escape that is cut short or not hexadecimal. "%41" becomes 4 * 16 + 1 = 65,
// the letter A.
std::optional<std::string> PercentDecode(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        if (i + 2 >= segment.size()) return std::nullopt;
        int high = HexValue(segment[i + 1]);
        int low = HexValue(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

bool IsProtocolTarget(std::string_view target) { return target.substr(0, PROTOCOL_PREFIX.size()) == PROTOCOL_PREFIX; }

std::variant<RequestPath, Refusal> SplitRequestPath(std::string_view target) {
    if (!IsProtocolTarget(target)) return Refusal{404, "not found"};
    std::string_view path = target.substr(PROTOCOL_PREFIX.size());
    // The query goes first, so a slash inside it cannot add segments.
    path = path.substr(0, path.find('?'));

    std::vector<std::string> segments;
    while (true) {
        std::size_t slash = path.find('/');
        auto decoded = PercentDecode(path.substr(0, slash));
        if (!decoded) return Refusal{400, "malformed percent escape in the path"};
        segments.push_back(std::move(*decoded));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // One trailing slash is ignored: "c/top/" reads as "c/top". Inner empty segments are kept, so
    // "c//x" has an empty command and the argument x.
    if (segments.size() > 1 && segments.back().empty()) segments.pop_back();

    RequestPath parts;
    // The loop above stores at least one segment, possibly empty, so index 0 exists.
    parts.code = std::move(segments[0]);
    if (segments.size() > 1) parts.command = std::move(segments[1]);
    for (std::size_t i = 2; i < segments.size(); ++i) parts.args.push_back(std::move(segments[i]));
    return parts;
}

}  // namespace prism::leaderboard
