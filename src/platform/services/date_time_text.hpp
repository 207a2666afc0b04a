#pragma once
// Ticks (100 ns since 0001-01-01, see Clock) written as calendar text.
#include <cstdint>
#include <string>

namespace prism {

class DateTimeText {
public:
    // "yyyy-MM-dd-HHmmss", the form of screenshot file names.
    static std::string FileStamp(int64_t ticks);
    // "yyyy-MM-ddTHH:mm:ss.fffZ" for UTC ticks.
    static std::string IsoUtc(int64_t utcTicks);
};

}  // namespace prism
