#include "platform/services/date_time_text.hpp"

#include <chrono>
#include <cstdio>

#include "platform/core/clock.hpp"

namespace prism {
namespace {

struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

// Ticks before 0001-01-01 (or absurdly far ahead) are not dates; they are
// written as the first representable instant rather than wrapped around.
Civil ToCivil(int64_t ticks) {
    using namespace std::chrono;
    if (ticks < 0) ticks = 0;
    const int64_t unixTicks = ticks - Clock::UNIX_EPOCH_TICKS;
    int64_t seconds = unixTicks / Clock::TICKS_PER_SECOND;
    int64_t rest = unixTicks % Clock::TICKS_PER_SECOND;
    if (rest < 0) {
        rest += Clock::TICKS_PER_SECOND;
        --seconds;
    }
    const sys_seconds instant{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{instant - day};
    return {int(ymd.year()),      int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
            int(rest / 10'000)};
}

}  // namespace

std::string DateTimeText::FileStamp(int64_t ticks) {
    const Civil c = ToCivil(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

std::string DateTimeText::IsoUtc(int64_t utcTicks) {
    const Civil c = ToCivil(utcTicks);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, c.millisecond);
    return text;
}

}  // namespace prism
