/*
 * Turns the command line into a ServerOptions and works out where the database goes when none is
 * named. ParseServerOptions walks the arguments once, takes a flag's value from the same argument
 * or the next one, and passes numbers through Number, which holds them to a range. A bad argument
 * ends the parse with a UsageError, so a caller gets complete options or none. Flags left out keep
 * the defaults of ServerOptions, and a repeated flag overwrites its earlier value.
 */
#include "leaderboard/server_options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace prism::leaderboard {

const char* const SERVER_USAGE =
    "usage: prismrun-leaderboard [--listen HOST:PORT] [--boards FILE] [--db FILE|URL] [--web DIR]\n"
    "                            [--rate-limit N] [--rate-burst N] [--workers N]\n"
    "                            [--verify-workers N] [--verify-queue N]\n"
    "       prismrun-leaderboard --new-board TITLE\n"
    "Serves the web leaderboard protocol under /lb/ for the boards of the boards file.\n"
    "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8420; port 0 picks a free one)\n"
    "  --boards FILE       the boards file (default: the content's social/boards.json)\n"
    "  --db FILE|URL       an SQLite file, or a postgresql://... URL for PostgreSQL\n"
    "                      (default: leaderboard.sqlite in $XDG_DATA_HOME/prismrun)\n"
    "  --web DIR           also serve the static files of DIR outside /lb/\n"
    "  --rate-limit N      requests per second each client address may make (default 20; 0: no limit)\n"
    "  --rate-burst N      requests a client may make at once before the limit applies (default 100)\n"
    "  --workers N         connections served at once (default 1024); more wait their turn\n"
    "  --verify-workers N  replays played at once to check scores (default: the machine's cores)\n"
    "  --verify-queue N    replays that may wait to be played (default 64); more are answered 429\n"
    "  --new-board TITLE   print a new board entry with fresh codes for the boards file, and exit\n"
    "  --help              show this text\n"
    "The first line on stdout is \"listening on http://HOST:PORT/\" once connections are accepted.\n"
    "SIGTERM or SIGINT: finish the requests in flight, close the database and exit.\n";

namespace {

// Reads the whole text as one number from least to most, both ends included. from_chars takes no
// leading space or plus sign, and text left over after the number counts as bad, so " 80", "+80"
// and "80x" are refused.
template <class T>
T Number(const std::string& flag, const std::string& text, T least, T most) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The range tests are negated because from_chars reads "nan" as a double: a NaN compares false
    // with both bounds, so value < least would let it through.
    if (text.empty() || ec != std::errc() || ptr != end || !(value >= least) || !(value <= most))
        throw UsageError(flag + " needs a number from " + std::to_string(least) + " to " + std::to_string(most) +
                         ", not \"" + text + "\"");
    return value;
}

void ParseListen(const std::string& text, ServerOptions& o) {
    // The last colon splits host from port, so an IPv6 address keeps its own: "[::1]:8420" gives
    // "[::1]" and 8420, and the brackets are then stripped to leave "::1".
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--listen needs HOST:PORT, such as 127.0.0.1:8420, not \"" + text + "\"");
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    o.host = host;
    o.port = Number<int>("--listen's port", text.substr(colon + 1), 0, 65535);
}

}  // namespace

ServerOptions ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (std::size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Moves i past a value taken from the next argument, so the loop does not read it as a
        // flag; call it at most once per flag. The next argument is taken whatever it looks like,
        // even with leading dashes.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
            return args[++i];
        };
        // Refuses an empty value, as in "--db=", which would otherwise be set as an empty path or
        // title instead of leaving the default.
        auto nonEmpty = [&](const char* what) {
            std::string text = value();
            if (text.empty()) throw UsageError(flag + " needs " + what);
            return text;
        };
        if (flag == "--listen") {
            ParseListen(value(), o);
        } else if (flag == "--boards") {
            o.boards = nonEmpty("a file");
        } else if (flag == "--db") {
            o.db = nonEmpty("a file or a postgresql:// URL");
        } else if (flag == "--web") {
            o.web = nonEmpty("a folder");
        } else if (flag == "--new-board") {
            o.newBoard = nonEmpty("a title");
        } else if (flag == "--rate-limit") {
            o.rateLimit.perSecond = Number<double>(flag, value(), 0, 1e9);
        } else if (flag == "--rate-burst") {
            o.rateLimit.burst = Number<double>(flag, value(), 1, 1e9);
        } else if (flag == "--verify-workers") {
            o.verifyWorkers = Number<std::size_t>(flag, value(), 1, 1024);
        } else if (flag == "--verify-queue") {
            o.verifyQueue = Number<std::size_t>(flag, value(), 0, 100000);
        } else if (flag == "--workers") {
            o.workers = Number<std::size_t>(flag, value(), 1, 100000);
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else {
            throw UsageError("unknown flag \"" + args[i] + "\" (see --help)");
        }
        // The help branch does not call value(), so an inline value would go unnoticed without
        // this test.
        if (inlineValue && (flag == "--help" || flag == "-h")) throw UsageError(flag + " takes no value");
    }
    return o;
}

std::string DefaultDatabasePath() {
    namespace fs = std::filesystem;
    fs::path folder;
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives
    // /data/prismrun/leaderboard.sqlite.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "prismrun";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "prismrun";
    } else {
        // With neither variable usable, the path depends on the folder the server is started from.
        folder = fs::current_path() / "prismrun-data";
    }
    return (folder / "leaderboard.sqlite").string();
}

}  // namespace prism::leaderboard
