#pragma once
// The engine's log: plain text messages with a level, kept in memory so tests
// and the sim can read them, and forwarded to listeners.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace prism {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    // The most recent messages (older ones are dropped past a fixed limit so
    // a long run keeps bounded memory).
    static const std::deque<LogEntry>& Entries();
    static void Clear();
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static int Count(LogLevel level);

    // Listeners receive every message as it is written; the returned id removes it.
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Echo messages at or above this level to stderr (off by default).
    static void SetEcho(bool on, LogLevel minimum = LogLevel::Warning);

    static constexpr std::size_t MAX_ENTRIES = 20000;
};

}  // namespace prism
