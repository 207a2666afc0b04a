/*
 * Stores messages in one process-wide state that all the static Log methods share. Write is the
 * single way in: it appends the entry, optionally prints it to stderr, then calls the listeners in
 * the order they were added. The queries scan the stored entries from the oldest on, so they
 * cannot see messages that were dropped or cleared.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace prism {
namespace {
struct LogState {
    std::deque<LogEntry> entries;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = false;
    LogLevel echoLevel = LogLevel::Warning;
};
// Built on the first call, so logging works even from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Dropping the oldest entry before appending keeps the count at MAX_ENTRIES or below.
    if (s.entries.size() >= MAX_ENTRIES) s.entries.pop_front();
    s.entries.push_back({level, std::string(message)});
    // The comparison relies on LogLevel being declared from mildest to gravest: with a minimum of
    // Warning, Info stays silent while Error and Exception are printed.
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
    // Copy the entry: a listener may write to the log itself.
    LogEntry entry = s.entries.back();
    for (std::size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i].second(entry);
}

const std::deque<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() { State().entries.clear(); }

bool Log::Contains(std::string_view fragment) {
    for (auto& e : State().entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}
bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (auto& e : State().entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}
int Log::Count(LogLevel level) {
    int n = 0;
    for (auto& e : State().entries) n += e.level == level;
    return n;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}
void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) { l.erase(it); return; }
}
void Log::SetEcho(bool on, LogLevel minimum) {
    State().echo = on;
    State().echoLevel = minimum;
}

}  // namespace prism
