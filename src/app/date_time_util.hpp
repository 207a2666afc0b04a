#pragma once
// Two time helpers on the engine's wall clock.
namespace prism {

class DateTimeUtil {
public:
    // Seconds since 1970-01-01 00:00 UTC, with fraction.
    static double UnixTimeSpan();
    // The local time zone is now exactly 8 hours ahead of UTC.
    static bool IsChinaTimeZone();
};

}  // namespace prism
