/*
 * Keeps the launch count and the first-launch date in the preference store. The presence of the
 * date's key, not its value, marks the first launch as recorded, so an unreadable date still
 * counts as recorded.
 */
#include "app/game_info.hpp"

#include <charconv>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

int GameInfo::LaunchTimes() { return Prefs::GetInt(LAUNCH_TIMES_KEY, 0); }

bool GameInfo::SetLaunchTimes(int times) { return Prefs::SetInt(LAUNCH_TIMES_KEY, times); }

int64_t GameInfo::FirstLaunchDateTime() {
    const std::string text = Prefs::GetString(FIRST_LAUNCH_KEY, "0");
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    // The whole text must be one number that fits: "12x" stops before the end and is refused, and
    // a value too large for 64 bits sets ec. A missing key gives "0" and so no warning.
    if (text.empty() || ec != std::errc() || ptr != end) {
        Log::Warning(std::string("GameInfo: \"") + FIRST_LAUNCH_KEY + "\" holds \"" + text +
                     "\", not a tick count; read as 0");
        return 0;
    }
    return ticks;
}

bool GameInfo::HasFirstLaunchDateTime() { return Prefs::HasKey(FIRST_LAUNCH_KEY); }

bool GameInfo::SetFirstLaunchDateTime(int64_t localTicks) {
    return Prefs::SetString(FIRST_LAUNCH_KEY, std::to_string(localTicks));
}

}  // namespace prism
