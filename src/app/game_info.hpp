#pragma once
// The device-wide launch record: how many times the game has been launched
// (the current launch included) and when it was first launched, in local
// time ticks (100 ns since 0001-01-01). Plain store keys, not player-scoped.
#include <cstdint>

namespace prism {

class GameInfo {
public:
    static constexpr const char* LAUNCH_TIMES_KEY = "LaunchTimes";
    static constexpr const char* FIRST_LAUNCH_KEY = "FirstLaunchDateTimeTicks";

    // 0 before the first launch.
    static int LaunchTimes();
    static bool SetLaunchTimes(int times);
    // The stored ticks; 0 when never stored. A stored text that is not a
    // tick count reads as 0 and is logged.
    static int64_t FirstLaunchDateTime();
    static bool SetFirstLaunchDateTime(int64_t localTicks);
    // Whether a first-launch date is stored.
    static bool HasFirstLaunchDateTime();
};

}  // namespace prism
