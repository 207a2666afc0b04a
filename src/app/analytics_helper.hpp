#pragma once
// The game's analytics events ("FirstLaunch", "StartGame", "StartCheckPoint",
// "StartEndlessSunset", "Replay", "ClickShare", "OpenLeaderboard"), each one
// call with no parameters, forwarded to the analytics logger.
#include <string>

namespace prism {

class AnalyticsHelper {
public:
    static void LogEvent(const std::string& eventName);
};

}  // namespace prism
