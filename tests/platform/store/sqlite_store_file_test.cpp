// Files that are corrupt or not a store are moved aside, never deleted, and a
// fresh store starts in their place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {
namespace fs = std::filesystem;

// A failed ASSERT leaves only this function, and needs it to return void. The caller goes on, with
// the failure recorded.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string RandomBytes(std::size_t n) {
    // The fixed seed gives the same bytes on every call and every run, so a failure can be
    // repeated. A shorter result is the beginning of a longer one.
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = char(rng());
    return bytes;
}

class SqliteStoreFileTest : public ::testing::Test {
protected:
    // Without a suffix this lists only the main files that were moved, leaving out their -wal and
    // -shm companions, so one moved store counts as one. With "-wal" it lists just the logs.
    std::vector<fs::path> MovedAside(const char* suffix = "") const {
        std::vector<fs::path> found;
        std::string prefix = file.filename().string() + SqliteStoreFile::MOVED_ASIDE_INFIX;
        for (auto& entry : fs::directory_iterator(dir.path)) {
            std::string name = entry.path().filename().string();
            bool wal = name.ends_with("-wal"), shm = name.ends_with("-shm");
            bool wanted = std::string(suffix).empty() ? !wal && !shm : name.ends_with(suffix);
            if (name.starts_with(prefix) && wanted) found.push_back(entry.path());
        }
        return found;
    }

    // Opens the bad file and checks it was kept aside, reported, and replaced.
    void ExpectMovedAsideAndFresh(const std::string& original) {
        {
            SqliteStore store(file);
            ASSERT_TRUE(store.IsOpen());
            // The new store must not take over anything from the bad file.
            EXPECT_FALSE(store.HasKey("Default:diamond_0"));
            ASSERT_TRUE(store.SetInt("Default:diamond_0", 5));
        }
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(test::ReadBytes(moved[0]), original);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"" + file.string() + "\" is corrupt or not a store"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"" + moved[0].string() + "\""));

        // The errors of the first opening are checked by now. Clearing them lets the count below
        // speak for the second opening alone, which must find a good store and move nothing.
        Log::Clear();
        SqliteStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Default:diamond_0"), 5);
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    }

    test::TempDir dir;
    // Built from dir, which therefore has to be declared before it.
    fs::path file = dir.path / "prismrun.db";
};

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The rows get steadily closer to a real store: no database at all, a database without the table,
// one with a table of the right name, one that also has the application id but other columns, and
// a real store with broken pages. None of these signs is enough alone.
const BadFile BAD_FILES[] = {
    {"random bytes", [](const fs::path& f) { test::WriteBytes(f, RandomBytes(8192)); }},
    {"a text file", [](const fs::path& f) { test::WriteBytes(f, "player=Default\ndiamonds=3\n"); }},
    {"a foreign database", [](const fs::path& f) { RunSql(f, "CREATE TABLE users (id INTEGER, name TEXT)"); }},
    {"a foreign table named like ours",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (k TEXT PRIMARY KEY NOT NULL, v)"); }},
    {"our id with another layout",
     [](const fs::path& f) { RunSql(f, "PRAGMA application_id = 1347572557; CREATE TABLE prefs (key TEXT, value)"); }},
    {"a store with damaged pages",
     [](const fs::path& f) {
         {
             SqliteStore store(f);
             // 2000 entries of 40 characters make the file larger than the 16384 bytes asked for
             // below. The inner scope closes the store, so its contents are in the main file
             // before the bytes are read.
             for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = test::ReadBytes(f);
         ASSERT_GT(bytes.size(), 16384u);
         // Bytes 4096 to 12287 are replaced. The start of the file with the SQLite header stays
         // intact, so the damage shows only when the pages behind it are looked at.
         bytes.replace(4096, 8192, RandomBytes(8192));
         test::WriteBytes(f, bytes);
     }},
};

TEST_F(SqliteStoreFileTest, BadFilesAreMovedAsideAndAFreshStoreStarts) {
    for (const auto& bad : BAD_FILES) {
        SCOPED_TRACE(bad.name);
        // Copies moved aside for the row before would upset the count of exactly one.
        for (auto& entry : fs::directory_iterator(dir.path)) fs::remove(entry.path());
        Log::Clear();
        bad.make(file);
        // The argument is read before the function opens the store, so it holds the bad bytes as
        // they were.
        ExpectMovedAsideAndFresh(test::ReadBytes(file));
    }
}

TEST_F(SqliteStoreFileTest, AnEmptyFileIsTakenAsAFreshStore) {
    // To SQLite a file of no length is an empty database, so nothing is lost by starting in it and
    // nothing is moved.
    test::WriteBytes(file, "");
    SqliteStore store(file);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreFileTest, RepeatedBadFilesKeepEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        // The number makes each copy recognisable: its first nine characters are "garbage 0",
        // "garbage 1" or "garbage 2".
        test::WriteBytes(file, "garbage " + std::to_string(i) + RandomBytes(100));
        SqliteStore store(file);
        ASSERT_TRUE(store.IsOpen());
    }
    auto moved = MovedAside();
    // The second and third copy need names of their own, or they would replace the first.
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> starts;
    for (auto& m : moved) starts.push_back(test::ReadBytes(m).substr(0, 9));
    // A folder is listed in no fixed order, so the copies are sorted before they are compared.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

// A write-ahead log left by a killed process belongs to the old file: it must
// go aside with it, or it would be replayed into the fresh store.
TEST_F(SqliteStoreFileTest, TheWriteAheadLogGoesAsideWithItsFile) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SqliteStore store(file);
        for (int i = 0; i < 50; ++i) store.SetInt("old" + std::to_string(i), i);
        // Killed with the store still open, the child never runs the destructor. A normal close
        // would fold the log into the main file and remove it.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    fs::path wal = file.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    std::string walBytes = test::ReadBytes(wal);
    // Only the main file is replaced. The log of the old store stays beside it, under the name
    // SQLite would look for.
    const std::string mainBytes = RandomBytes(4096);
    test::WriteBytes(file, mainBytes);

    SqliteStore store(file);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("old0"));
    auto moved = MovedAside();
    auto movedWal = MovedAside("-wal");
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(movedWal.size(), 1u);
    // SQLite finds a log by adding -wal to the name of the database, so the two copies must keep
    // that relation.
    EXPECT_EQ(movedWal[0].string(), moved[0].string() + "-wal");
    EXPECT_EQ(test::ReadBytes(moved[0]), mainBytes);
    EXPECT_EQ(test::ReadBytes(movedWal[0]), walBytes);
}

}  // namespace
}  // namespace prism
