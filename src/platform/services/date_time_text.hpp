#pragma once
// Ticks (100 ns since 0001-01-01, see Clock) written as calendar text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prism {

class DateTimeText {
public:
    // "yyyy-MM-dd-HHmmss", the form of screenshot file names.
    static std::string FileStamp(int64_t ticks);
    // "yyyy-MM-ddTHH:mm:ss.fffZ" for UTC ticks.
    static std::string IsoUtc(int64_t utcTicks);
    // "dddd, MMMM d, yyyy" in English ("Wednesday, June 23, 2021"), the
    // long date of the game's culture.
    static std::string LongDate(int64_t ticks);
    // The US general form "M/d/yyyy h:mm:ss AM" (seconds, the time or the
    // AM/PM designator may be left out; without a designator the hour is
    // 0-23), as web services write dates; none for any other text.
    static std::optional<int64_t> ParseUsDateTime(std::string_view text);
    // "yyyy-MM-dd", optionally followed by "THH:mm[:ss]" or " HH:mm[:ss]";
    // none for any other text.
    static std::optional<int64_t> ParseIsoDateTime(std::string_view text);
};

}  // namespace prism
