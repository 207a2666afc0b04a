#pragma once
// Entry dates as the service writes them: UTC in the US form
// "M/d/yyyy h:mm:ss AM|PM", e.g. "6/23/2021 2:21:06 PM".
#include <cstdint>
#include <string>

namespace prism::leaderboard {

void AppendEntryDate(std::string& out, std::int64_t dateMicros);
std::string FormatEntryDate(std::int64_t dateMicros);

}  // namespace prism::leaderboard
