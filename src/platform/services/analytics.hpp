#pragma once
// The analytics event logger: each event is written to the log and appended
// as one JSON line ({"time": UTC, "event": name}) to "analytics.jsonl" in the
// application's data folder (see Prefs::DataFolder). Without a data folder
// the event only goes to the log.
#include <string>

namespace prism {

class Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // False when the event could not be appended to the file (logged once per file).
    static bool LogEvent(const std::string& eventName);
};

}  // namespace prism
