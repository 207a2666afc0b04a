#pragma once
// The command line of prismrun-leaderboard. These flags are driven by other
// tools (scripts/play, tests); keep them stable.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "leaderboard/rate_limiter.hpp"

namespace prism::leaderboard {

extern const char* const SERVER_USAGE;

// A bad command line; main answers it with exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerOptions {
    static constexpr int DEFAULT_PORT = 8420;
    static constexpr std::size_t DEFAULT_WORKERS = 1024;

    std::string host = "127.0.0.1";
    int port = DEFAULT_PORT;            // 0: any free port
    std::optional<std::string> boards;  // none: the content's social/boards.json
    std::optional<std::string> db;      // none: leaderboard.sqlite in the user's data folder
    std::optional<std::string> web;     // a folder of static files served outside /lb/
    std::optional<std::string> newBoard;
    RateLimiter::Settings rateLimit;
    std::size_t workers = DEFAULT_WORKERS;
    // Replay players (0: one per core) and the replays that may wait for one.
    std::size_t verifyWorkers = 0;
    std::size_t verifyQueue = 64;
    bool help = false;
};

ServerOptions ParseServerOptions(const std::vector<std::string>& args);

// $XDG_DATA_HOME/prismrun/leaderboard.sqlite, else ~/.local/share/prismrun/leaderboard.sqlite.
std::string DefaultDatabasePath();

}  // namespace prism::leaderboard
