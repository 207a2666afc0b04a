/*
 * Converts between tick counts and calendar text in both directions. The writers split ticks into
 * fields with ToCivil and format those. The parsers eat a string_view from the front with the Take
 * helpers, demand that nothing is left over, and let CivilTicks check the date and compute the
 * ticks. No time zone is applied in either direction, so the caller must know which one the ticks
 * are in.
 */
#include "platform/services/date_time_text.hpp"

#include <array>
#include <cctype>
#include <charconv>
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
    // Division truncates toward zero, so an instant before 1970 can leave a negative remainder.
    // One tick before the epoch gives seconds 0 and rest -1; the correction makes that second -1
    // with a rest of TICKS_PER_SECOND - 1.
    if (rest < 0) {
        rest += Clock::TICKS_PER_SECOND;
        --seconds;
    }
    const sys_seconds instant{std::chrono::seconds(seconds)};
    // Rounding down matters before 1970: second -1 belongs to day -1, which leaves 86399 seconds,
    // or 23:59:59, as the time of day.
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{instant - day};
    // A tick is 100 ns, so 10,000 make a millisecond; what remains below that is cut off, not
    // rounded.
    return {int(ymd.year()),      int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
            int(rest / 10'000)};
}

// Indexed by weekday::c_encoding, which counts from Sunday as 0, so the order must stay.
constexpr std::array<const char*, 7> WEEKDAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};

// Reads the digits at the front of `text` (at most `maxDigits`) into `out`.
bool TakeNumber(std::string_view& text, int maxDigits, int& out) {
    // Digits beyond maxDigits stay in the text, where the caller's next check trips over them: in
    // "123/1/2020" the month takes "12" and the expected "/" meets "3". With no digit at all, text
    // and out are unchanged.
    std::size_t n = 0;
    while (n < text.size() && n < std::size_t(maxDigits) && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
    if (n == 0) return false;
    // The callers ask for four digits at most, so the value fits an int and the result needs no
    // check.
    std::from_chars(text.data(), text.data() + n, out);
    text.remove_prefix(n);
    return true;
}

// Leaves the text untouched on false, which lets callers use it to test for an optional separator.
bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// The ticks of a calendar date and time; none when it is no real one.
std::optional<int64_t> CivilTicks(int yearNumber, int monthNumber, int dayNumber, int hour, int minute, int second) {
    // Parsed numbers carry no sign, so upper bounds are enough for the time. Month and day are
    // left to ok() below, which knows month lengths and leap years: February 29, 2023 gives none.
    if (hour > 23 || minute > 59 || second > 59 || yearNumber < 1) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{yearNumber}, month{unsigned(monthNumber)}, day{unsigned(dayNumber)}};
    if (!date.ok()) return std::nullopt;
    // The day count is negative before 1970 and the sum still holds: 1969-12-31 23:59:59 is -86400
    // + 86399 = -1.
    const int64_t unixSeconds = int64_t(sys_days{date}.time_since_epoch().count()) * 86400 + hour * 3600 +
                                minute * 60 + second;
    return Clock::UNIX_EPOCH_TICKS + unixSeconds * Clock::TICKS_PER_SECOND;
}

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

}  // namespace

std::string DateTimeText::LongDate(int64_t ticks) {
    const Civil c = ToCivil(ticks);
    using namespace std::chrono;
    const weekday day{sys_days{year{c.year} / month{unsigned(c.month)} / std::chrono::day{unsigned(c.day)}}};
    return std::string(WEEKDAYS[day.c_encoding()]) + ", " + MONTHS[std::size_t(c.month - 1)] + " " +
           std::to_string(c.day) + ", " + std::to_string(c.year);
}

std::optional<int64_t> DateTimeText::ParseUsDateTime(std::string_view text) {
    int monthNumber = 0, dayNumber = 0, yearNumber = 0, hour = 0, minute = 0, second = 0;
    SkipSpaces(text);
    if (!TakeNumber(text, 2, monthNumber) || !TakeChar(text, '/') || !TakeNumber(text, 2, dayNumber) ||
        !TakeChar(text, '/') || !TakeNumber(text, 4, yearNumber))
        return std::nullopt;
    SkipSpaces(text);
    bool hasTime = false;
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
        if (!TakeNumber(text, 2, hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, minute)) return std::nullopt;
        // Seconds may be left out, but a second colon commits to them, so "9:05:" is refused.
        if (TakeChar(text, ':') && !TakeNumber(text, 2, second)) return std::nullopt;
        hasTime = true;
        SkipSpaces(text);
    }
    // A designator is looked for only after a time; behind a bare date it stays in the text and
    // fails the emptiness check.
    if (hasTime && text.size() >= 2) {
        const char first = char(std::toupper(static_cast<unsigned char>(text[0])));
        const char m = char(std::toupper(static_cast<unsigned char>(text[1])));
        if ((first == 'A' || first == 'P') && m == 'M') {
            if (hour < 1 || hour > 12) return std::nullopt;
            // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 0 + 12 = 12, and 3
            // PM is 3 + 12 = 15.
            hour = hour % 12 + (first == 'P' ? 12 : 0);
            text.remove_prefix(2);
            SkipSpaces(text);
        }
    }
    if (!text.empty()) return std::nullopt;
    return CivilTicks(yearNumber, monthNumber, dayNumber, hour, minute, second);
}

std::optional<int64_t> DateTimeText::ParseIsoDateTime(std::string_view text) {
    int yearNumber = 0, monthNumber = 0, dayNumber = 0, hour = 0, minute = 0, second = 0;
    SkipSpaces(text);
    // A full date has ten characters. TakeNumber accepts shorter numbers, so the length test is
    // what refuses a bare "2021-6-3".
    if (text.size() < 10 || !TakeNumber(text, 4, yearNumber) || !TakeChar(text, '-') || !TakeNumber(text, 2, monthNumber) ||
        !TakeChar(text, '-') || !TakeNumber(text, 2, dayNumber))
        return std::nullopt;
    if (TakeChar(text, 'T') || TakeChar(text, ' ')) {
        if (!TakeNumber(text, 2, hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, minute)) return std::nullopt;
        if (TakeChar(text, ':') && !TakeNumber(text, 2, second)) return std::nullopt;
    }
    SkipSpaces(text);
    // A zone suffix such as "Z" or a fraction of a second is left over here and makes the result
    // none.
    if (!text.empty()) return std::nullopt;
    return CivilTicks(yearNumber, monthNumber, dayNumber, hour, minute, second);
}

std::string DateTimeText::FileStamp(int64_t ticks) {
    const Civil c = ToCivil(ticks);
    char text[32];
    // Zero padding from the largest unit to the smallest makes the stamps sort by time as plain
    // text, for years up to 9999.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

std::string DateTimeText::IsoUtc(int64_t utcTicks) {
    const Civil c = ToCivil(utcTicks);
    char text[40];
    // The "Z" is written without any conversion, so the ticks passed in must already be UTC.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, c.millisecond);
    return text;
}

}  // namespace prism
