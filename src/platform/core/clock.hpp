#pragma once
// Wall-clock time as 64-bit ticks of 100 ns since 0001-01-01 00:00:00, in UTC
// and in local time. Tests replace the source with a fake; the sim shifts it.
#include <cstdint>

namespace prism {

class Clock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks from 0001-01-01 to the Unix epoch.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static int64_t UtcNowTicks();
    static int64_t LocalNowTicks();

    // Freeze the clock at the given UTC ticks; local time is UTC plus the offset.
    static void SetFake(int64_t utcTicks, int64_t localOffsetTicks = 0);
    static void AdvanceFake(double seconds);
    static bool IsFake();
    // Shift the real (or fake) clock by a number of seconds.
    static void SetOffsetSeconds(double seconds);
    // Back to the system clock, with no offset.
    static void UseSystem();

    static int64_t SecondsToTicks(double seconds) { return int64_t(seconds * double(TICKS_PER_SECOND)); }
    static double TicksToSeconds(int64_t ticks) { return double(ticks) / double(TICKS_PER_SECOND); }
};

}  // namespace prism
