/*
 * Logs an event and appends it to a file when there is a data folder; the result tells whether
 * that worked.
 */
#include "platform/services/analytics.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/services/date_time_text.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

bool Analytics::LogEvent(const std::string& eventName) {
    Log::Info("Analytics: " + eventName);
    const std::filesystem::path& folder = Prefs::DataFolder();
    if (folder.empty()) return true;
    const std::filesystem::path file = folder / FILE_NAME;
    nlohmann::ordered_json line = {{"time", DateTimeText::IsoUtc(Clock::UtcNowTicks())}, {"event", eventName}};
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    // Flushed so that a failed write shows in the stream state tested next; a failed open shows
    // there too.
    out.flush();
    if (out) return true;
    // Remembers the last file complained about, so repeated failures on it stay quiet.
    static std::filesystem::path reported;
    if (reported != file) {
        Log::Error("Analytics: cannot append to " + file.string());
        reported = file;
    }
    return false;
}

}  // namespace prism
