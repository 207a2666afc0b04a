#pragma once
// The parts of a protocol path, /lb/CODE/COMMAND[/ARG...], taken from the
// request target as sent: each segment is percent-decoded on its own, so an
// escaped "/" inside a name never splits it, and "+" stays a "+". A query
// string is ignored and one trailing slash is dropped ("/pipe/" is "/pipe",
// "/add/N/S/0/" has an empty text).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "leaderboard/refusal.hpp"

namespace prism::leaderboard {

struct RequestPath {
    std::string code;
    std::string command;
    std::vector<std::string> args;
};

inline constexpr std::string_view PROTOCOL_PREFIX = "/lb/";

bool IsProtocolTarget(std::string_view target);
std::variant<RequestPath, Refusal> SplitRequestPath(std::string_view target);

}  // namespace prism::leaderboard
