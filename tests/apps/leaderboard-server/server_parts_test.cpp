// The server's smaller parts: the rate limiter, the command line, the access
// log line and what logs show of a database.
#include <gtest/gtest.h>

#include "leaderboard/access_line.hpp"
#include "leaderboard/database_name.hpp"
#include "leaderboard/rate_limiter.hpp"
#include "leaderboard/server_options.hpp"
#include "leaderboard/storage.hpp"

namespace prism::leaderboard {
namespace {

// Calls the parts directly with fixed input, with no server process or network. The rate limiter
// is handed the time as an argument, so its tests jump ahead instead of sleeping. The command line
// tests check the parsed options or the UsageError thrown. The last tests compare the text meant
// for logs with secrets masked, the access line needing a service built over a storage that only
// throws. One test changes the environment of the whole process and has to put it back.
TEST(RateLimiter, ABurstThenTheRefillRatePerClient) {
    // Two tokens a second, a burst of three, and at most 1000 clients tracked.
    RateLimiter limiter({2, 3, 1000});
    // Take returns 0 when the request may go ahead, otherwise the seconds to wait for the next
    // token.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a", 10.0), 0) << i;
    EXPECT_NEAR(limiter.Take("a", 10.0), 0.5, 1e-9);  // empty: the next token in half a second
    EXPECT_EQ(limiter.Take("b", 10.0), 0);            // another client has its own bucket
    // Half a second at 2 a second is exactly one token. That it is there shows that the refused
    // call at 10.0 cost nothing.
    EXPECT_EQ(limiter.Take("a", 10.5), 0);
    EXPECT_GT(limiter.Take("a", 10.5), 0);
    // 89.5 seconds would bring 179 tokens; with the cap at three, the fourth call is refused.
    EXPECT_EQ(limiter.Take("a", 100.0), 0);           // refilled, but never past the burst
    EXPECT_EQ(limiter.Take("a", 100.0), 0);
    EXPECT_EQ(limiter.Take("a", 100.0), 0);
    EXPECT_GT(limiter.Take("a", 100.0), 0);
}

TEST(RateLimiter, ZeroRateIsNoLimit) {
    RateLimiter limiter({0, 1, 10});
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(limiter.Take("a", 0), 0);
    // With no limit there is nothing to remember, so no client is stored.
    EXPECT_EQ(limiter.TrackedClients(), 0u);
}

TEST(RateLimiter, AFloodOfAddressesKeepsMemoryBounded) {
    RateLimiter limiter({1, 5, 160});
    // All 100000 addresses come within 0.1 s, in which a bucket regains only 0.1 of the token it
    // spent. The limiter therefore cannot keep to its bound just by dropping buckets that are full
    // again.
    for (int i = 0; i < 100000; ++i) limiter.Take("10.0." + std::to_string(i), i * 1e-6);
    EXPECT_LE(limiter.TrackedClients(), 160u);
}

TEST(ServerOptions, DefaultsAndFlags) {
    ServerOptions defaults = ParseServerOptions({});
    EXPECT_EQ(defaults.host, "127.0.0.1");  // never on every interface unless told
    EXPECT_EQ(defaults.port, 8420);
    EXPECT_FALSE(defaults.boards || defaults.db || defaults.web || defaults.newBoard);

    // A value may follow its flag as the next argument or after an equals sign, as with --db here.
    ServerOptions o = ParseServerOptions({"--listen", "0.0.0.0:0", "--boards", "b.json", "--db=postgresql://x/y",
                                          "--web", "site", "--rate-limit", "5", "--rate-burst", "9", "--workers", "64"});
    EXPECT_EQ(o.host, "0.0.0.0");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(*o.boards, "b.json");
    EXPECT_EQ(*o.db, "postgresql://x/y");
    EXPECT_EQ(*o.web, "site");
    EXPECT_EQ(o.rateLimit.perSecond, 5);
    EXPECT_EQ(o.rateLimit.burst, 9);
    EXPECT_EQ(o.workers, 64u);
    // An IPv6 address has colons of its own, so brackets mark where it ends; they are not part of
    // the host.
    EXPECT_EQ(ParseServerOptions({"--listen", "[::1]:8000"}).host, "::1");
    EXPECT_EQ(*ParseServerOptions({"--new-board", "My Board"}).newBoard, "My Board");
    EXPECT_TRUE(ParseServerOptions({"--help"}).help);
}

TEST(ServerOptions, BadCommandLinesAreUsageErrors) {
    // Among them: an address without a host or with an empty port, a port above 65535, flags
    // lacking a value, and --help given one. A rate of 0 is valid and means no limit, but a burst
    // or worker count of 0 is not.
    const std::vector<std::vector<std::string>> cases = {
        {"--listen", "8420"},     {"--listen", "host:99999"}, {"--listen", "h:"},       {"--listen"},
        {"--boards", ""},         {"--db"},                   {"--rate-limit", "-1"},   {"--rate-burst", "0"},
        {"--workers", "0"},       {"--workers", "many"},      {"--verbose"},            {"extra"},
        {"--help=yes"},
    };
    for (const auto& args : cases) EXPECT_THROW(ParseServerOptions(args), UsageError) << args[0];
}

TEST(ServerOptions, TheDefaultDatabaseIsInTheUsersDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(DefaultDatabasePath(), "/data/home/prismrun/leaderboard.sqlite");
    if (saved) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        // An unset variable is not the same as an empty one, so it is removed rather than set to
        // "".
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(DatabaseName, PasswordsNeverReachTheLog) {
    // A password can sit in two places, after the user's colon or in the query. Only its value is
    // replaced; user, host and other parameters stay readable. A file path is shown as it is.
    struct Case {
        const char* db;
        bool postgres;
        const char* shown;
    } cases[] = {
        {"/var/lib/lb.sqlite", false, "/var/lib/lb.sqlite"},
        {"postgresql://lb@127.0.0.1:5432/boards", true, "postgresql://lb@127.0.0.1:5432/boards"},
        {"postgresql://lb:s3cret@db/boards", true, "postgresql://lb:***@db/boards"},
        {"postgres://db/boards?user=lb&password=s3cret&sslmode=require", true,
         "postgres://db/boards?user=lb&password=***&sslmode=require"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPostgresUrl(c.db), c.postgres) << c.db;
        EXPECT_EQ(ShownDatabase(c.db), c.shown);
    }
}

// A service over no storage: the access line only needs the boards.
class NoStorage : public Storage {
public:
    // Throwing, rather than returning an empty board, keeps a use of the storage from passing
    // unnoticed as a plausible answer.
    std::shared_ptr<const BoardState> Read(std::size_t) override { throw StorageError("none"); }
    std::shared_ptr<const BoardState> Write(std::size_t, const Edit&) override { throw StorageError("none"); }
};

TEST(AccessLine, PrivateCodesAreShortenedAndJunkIsEscapedAndCut) {
    BoardConfig board;
    board.title = "T";
    board.publicCode = "0123456789abcdef01234567";
    board.privateCode = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ-_012345";
    board.capacity = 10;
    NoStorage storage;
    ServerLog log;
    LeaderboardService service({board}, storage, log);
    // After /lb/ only a known public code stays whole. An unknown one is cut to four characters,
    // as it may be a private code from elsewhere, and our own private code is cut even where a
    // name belongs. Escaping the newline as %0A keeps one request on one log line.
    struct Case {
        std::string target;
        std::string shown;
    } cases[] = {
        {"/lb/" + board.privateCode + "/add/Ann/5", "/lb/abcd\u2026/add/Ann/5"},
        {"/lb/" + board.publicCode + "/pipe", "/lb/" + board.publicCode + "/pipe"},
        {"/lb/someoneElsesSecretCode/pipe", "/lb/some\u2026/pipe"},
        {"/lb/" + board.publicCode + "/add/" + board.privateCode + "/1", "/lb/" + board.publicCode + "/add/abcd\u2026/1"},
        {"/x\x1b[31m\n", "/x%1B[31m%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessLine(service, "127.0.0.1", "GET", c.target, 200, 85), "127.0.0.1 GET " + c.shown + " 200 85us");
    // Both the method and the path are far too long, so each must be cut for the line to stay
    // under 700 bytes. The status still has to survive at the end, and a time of -1 is shown as a
    // dash.
    std::string line = AccessLine(service, "", std::string(1000, 'M'), "/lb/" + std::string(5000, 'y'), 400, -1);
    EXPECT_LT(line.size(), 700u);
    EXPECT_EQ(line.substr(line.size() - 6), " 400 -");
}

}  // namespace
}  // namespace prism::leaderboard
