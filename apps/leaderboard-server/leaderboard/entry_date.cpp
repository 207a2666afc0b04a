/*
 * Turns microseconds since 1970 into UTC date text.
 */
#include "leaderboard/entry_date.hpp"

#include <ctime>
#include <cstdio>

namespace prism::leaderboard {

void AppendEntryDate(std::string& out, std::int64_t dateMicros) {
    // Division truncates toward zero, so a negative remainder takes one more second off: -1 gives
    // 0 - 1 = -1, the last second of 1969.
    std::int64_t seconds = dateMicros / 1000000 - (dateMicros % 1000000 < 0 ? 1 : 0);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Hours 0 and 12 both show as 12.
    int hour12 = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", utc.tm_mon + 1, utc.tm_mday,
                          utc.tm_year + 1900, hour12, utc.tm_min, utc.tm_sec, utc.tm_hour < 12 ? "AM" : "PM");
    out.append(text, static_cast<std::size_t>(n));
}

std::string FormatEntryDate(std::int64_t dateMicros) {
    std::string out;
    AppendEntryDate(out, dateMicros);
    return out;
}

}  // namespace prism::leaderboard
