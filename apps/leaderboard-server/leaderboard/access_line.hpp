#pragma once
// One access log line: "ADDRESS METHOD TARGET STATUS MICROSECONDSus", e.g.
//   127.0.0.1 GET /lb/Ab3x…/add/Ann/120 200 85us
// Any code in the target other than a board's public code is shortened
// (private codes never reach the log), and bytes that are not printable
// ASCII are shown as %XX, so a request cannot write into the terminal.
// Fields are cut short (with "…") so that junk the library could not parse
// cannot flood the log. Negative microseconds (a request the library refused before timing it
// began) show as "-".
#include <cstdint>
#include <string>
#include <string_view>

#include "leaderboard/leaderboard_service.hpp"

namespace prism::leaderboard {

inline constexpr std::size_t MAX_LOGGED_TARGET_BYTES = 512;

std::string AccessLine(const LeaderboardService& service, std::string_view address, std::string_view method,
                       std::string_view target, int status, std::int64_t micros);

}  // namespace prism::leaderboard
