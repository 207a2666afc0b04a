// The SQLite backend: persistence, durability against a killed process, and
// write failures that are reported instead of crashing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/store/sqlite_store.hpp"
#include "platform/store/store_transaction.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    // Looks for the infix anywhere in a name, so a moved -wal or -shm file counts as well.
    bool NothingMovedAside() const {
        for (auto& entry : std::filesystem::directory_iterator(dir.path))
            if (entry.path().filename().string().find(SqliteStoreFile::MOVED_ASIDE_INFIX) != std::string::npos)
                return false;
        return true;
    }

    // Runs body in a child process that then dies by SIGKILL, as a phone kills a game.
    template <class Body>
    void InKilledChild(Body body) {
        // The child gets a copy of the whole test process. It must never return into the test
        // runner, which is why its branch ends in a kill and then _exit.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            // SIGKILL cannot be caught: no destructor outside the body and no exit handler runs.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Makes sure that the child really died by the signal and did not leave early in some
        // other way.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    test::TempDir dir;
    std::filesystem::path file = dir.path / "prismrun.db";
};

TEST_F(SqliteStoreTest, ValuesAndKindsPersistAcrossReopen) {
    {
        SqliteStore store(file);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.SetInt("LaunchTimes", 3));
        ASSERT_TRUE(store.SetFloat("Default:MusicVoice", 0.25f));
        ASSERT_TRUE(store.SetString("Default:SelectedCheckPointName", "Level 2"));
        // Text that looks like a number must stay text. If the column turned it into an integer,
        // the string read below would fail and GetInt would give 1 in place of -1.
        ASSERT_TRUE(store.SetString("numeric text", "1"));
        ASSERT_TRUE(store.SetInt("deleted", 1));
        ASSERT_TRUE(store.DeleteKey("deleted"));
    }
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("LaunchTimes"), 3);
    EXPECT_EQ(store.GetFloat("Default:MusicVoice"), 0.25f);
    EXPECT_EQ(store.GetString("Default:SelectedCheckPointName"), "Level 2");
    EXPECT_EQ(store.GetString("numeric text"), "1");
    EXPECT_EQ(store.GetInt("numeric text", -1), -1);
    // A delete has to reach the file like any write, or the key would be back after reopening.
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_TRUE(NothingMovedAside());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, FileIsInWalMode) {
    SqliteStore store(file);
    ASSERT_TRUE(store.SetInt("a", 1));
    // A second, plain connection asks for the mode. WAL is recorded in the database file, so it
    // sees what the store has set.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so the comparison
    // comes first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(SqliteStoreTest, FlushedValuesSurviveAKilledProcess) {
    // The store is opened inside the child and only later in the parent, because an SQLite
    // connection must not be carried across a fork.
    InKilledChild([&] {
        SqliteStore store(file);
        store.SetInt("Default:diamond_0", 42);
        store.SetFloat("Default:SoundVoice", 0.75f);
        store.SetString("FirstLaunchDateTimeTicks", "638000000000000000");
        store.Flush();
    });
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("Default:diamond_0"), 42);
    EXPECT_EQ(store.GetFloat("Default:SoundVoice"), 0.75f);
    EXPECT_EQ(store.GetString("FirstLaunchDateTimeTicks"), "638000000000000000");
    EXPECT_TRUE(NothingMovedAside());
}

// The child writes a counter as fast as it can and reports each finished Set;
// the parent kills it mid-stream. Every reported value must have survived.
TEST_F(SqliteStoreTest, EveryFinishedSetSurvivesAKillAtAnyMoment) {
    // The child sends the number of each finished round through this pipe: acks[1] is its end for
    // writing, acks[0] the parent's for reading.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(acks[0]);
        SqliteStore store(file);
        for (int i = 1;; ++i) {
            // The counter is written before the text, each as a write of its own. A kill between
            // them leaves the text one behind.
            if (!store.SetInt("counter", i) || !store.SetString("text", std::to_string(i))) _exit(1);
            // The number is sent only after both Sets have returned true, so whatever the parent
            // receives was reported as stored.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent has to give up its copy of the writing end. Otherwise the second read loop would
    // wait for ever, since the pipe ends only when no writer is left.
    close(acks[1]);
    int last = 0;
    // After 300 rounds the child is surely in the middle of its work. The loop also ends if the
    // child stops by itself, as read then returns nothing.
    for (int got; last < 300 && read(acks[0], &got, sizeof got) == sizeof got;) last = got;
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Numbers still in the pipe at the kill stand for finished Sets too, so they are read before
    // anything is compared.
    for (int got; read(acks[0], &got, sizeof got) == sizeof got;) last = got;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";

    SqliteStore store(file);
    int counter = store.GetInt("counter");
    EXPECT_GE(counter, last);
    // The child may have stored a round and died before reporting it. With 300 as the last report,
    // the file may hold 300 or 301.
    EXPECT_LE(counter, last + 1);
    int text = std::stoi(store.GetString("text", "0"));
    // For a counter of 301 the text is "301", or "300" if the kill came between the two Sets.
    EXPECT_TRUE(text == counter || text == counter - 1) << text << " vs " << counter;
    EXPECT_TRUE(NothingMovedAside());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// The child commits three keys together as fast as it can; the parent kills
// it mid-stream. The file must hold one whole commit, never parts of two.
TEST_F(SqliteStoreTest, ACommitKilledAtAnyMomentIsKeptWholeOrNotAtAll) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(acks[0]);
        SqliteStore store(file);
        for (int i = 1;; ++i) {
            // A new transaction for every round, destroyed at the end of the loop body before the
            // next one begins.
            StoreTransaction transaction(store);
            store.SetInt("Default:material_0", i);
            // All three values are made from the same i, with one negated and one as text, so a
            // mixture of two rounds cannot look like a whole one.
            store.SetInt("Default:diamond_0", -i);
            store.SetString("Default:CDProcessor_DiamondTimingReward", std::to_string(i));
            if (!transaction.Commit()) _exit(1);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // As in the test above, the pipe only reaches its end once this copy is closed.
    close(acks[1]);
    int last = 0;
    for (int got; last < 300 && read(acks[0], &got, sizeof got) == sizeof got;) last = got;
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    for (int got; read(acks[0], &got, sizeof got) == sizeof got;) last = got;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";

    SqliteStore store(file);
    const int material = store.GetInt("Default:material_0");
    EXPECT_GE(material, last);
    // One commit more than reported is possible, when the kill falls between Commit and the write
    // to the pipe.
    EXPECT_LE(material, last + 1);
    // Unlike the separate Sets above, no key may lag behind here: 301 goes with -301 and "301".
    EXPECT_EQ(store.GetInt("Default:diamond_0"), -material);
    EXPECT_EQ(store.GetString("Default:CDProcessor_DiamondTimingReward"), std::to_string(material));
    EXPECT_TRUE(NothingMovedAside());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, ACommitThatFailsHalfWayLeavesNothingOfItself) {
    SqliteStore store(file);
    ASSERT_TRUE(store.SetInt("a", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The trigger makes the database itself refuse one key. It is part of the schema in the file,
    // so it also binds the store's connection after this one is closed.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.k = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'no room'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    {
        StoreTransaction transaction(store);
        store.SetInt("a", 2);
        // The refused key lies between "a" and "z" both in the order of the calls and in the
        // alphabet, so there is a change before it and one after it.
        store.SetInt("refused", 3);
        store.SetInt("z", 4);
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot write key \"refused\": no room"));
    // The failed commit counts as one refusal, not one for each of its three changes.
    EXPECT_EQ(store.Refusals(), 1);
    // "a" could be written before the failure, so its old value shows that the commit was rolled
    // back.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("z"));
    // SQLite refuses to begin a transaction inside another. Had the failed commit not been closed,
    // this one could not succeed.
    StoreTransaction again(store);
    store.SetInt("a", 5);
    store.SetInt("z", 6);
    EXPECT_TRUE(again.Commit()) << "no transaction was left open";
    EXPECT_EQ(store.GetInt("z"), 6);
}

TEST_F(SqliteStoreTest, WriteBlockedByAnotherWriterFailsAndIsLogged) {
    SqliteStore store(file);
    ASSERT_TRUE(store.SetInt("a", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, and holds it until
    // the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(store.SetInt("a", 2));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot write key \"a\""));
    // In WAL mode a writer does not block readers, so the stored value can still be read.
    EXPECT_EQ(store.GetInt("a"), 1);
    {
        StoreTransaction transaction(store);
        store.SetInt("a", 2);
        store.SetInt("b", 2);
        EXPECT_FALSE(transaction.Commit());
    }
    // This commit fails at its very beginning, before a single key is tried, so the message names
    // the number of changes and no key.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot begin a commit of 2 changes"));
    EXPECT_FALSE(store.HasKey("b"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The store has to recover by itself once the lock is gone, on the same connection and without
    // reopening.
    EXPECT_TRUE(store.SetInt("a", 3));
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_TRUE(NothingMovedAside());
}

// Values another program put in the file that fit none of the store's kinds
// read as absent with a warning that says what is there, and stay untouched.
TEST_F(SqliteStoreTest, AValueOfNoKnownKindReadsAsAbsentAndIsNamedInAWarning) {
    struct Case {
        const char* sql;
        const char* key;
        const char* warning;
    };
    // An int ends at -2147483648, so -2147483649 is the first integer too low for it. The blob has
    // the three bytes 00, ff and 10.
    const Case cases[] = {
        {"INSERT INTO prefs VALUES ('Default:diamond_0', 5000000000)", "Default:diamond_0",
         "holds the integer 5000000000, beyond the range of an int"},
        {"INSERT INTO prefs VALUES ('Default:diamond_1', -2147483649)", "Default:diamond_1",
         "holds the integer -2147483649, beyond the range of an int"},
        {"INSERT INTO prefs VALUES ('blob', x'00ff10')", "blob", "holds a blob of 3 bytes"},
        {"INSERT INTO prefs VALUES ('nothing', NULL)", "nothing", "holds null"},
    };
    // The store is opened first because it creates the prefs table that the rows are inserted
    // into.
    SqliteStore store(file);
    ASSERT_TRUE(store.IsOpen());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Cleared after each insert, so the warning found below belongs to this row.
        Log::Clear();
        EXPECT_EQ(store.GetInt(c.key, 7), 7);
        // The row does exist, so HasKey is true even though reading it gives the default.
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
    }
    // Asked through the other connection, past the store's own handling of kinds, to see the value
    // that is really in the file.
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT v FROM prefs WHERE k = 'Default:diamond_0'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 5000000000) << "the value stays for inspection";
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST_F(SqliteStoreTest, UnopenableStoreFailsEveryWriteWithoutMovingAnything) {
    std::filesystem::create_directory(file);  // a folder where the file should be
    SqliteStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot be opened"));
    EXPECT_FALSE(store.SetInt("a", 1));
    EXPECT_FALSE(store.Flush());
    // SetInt and Flush each count as one refusal.
    EXPECT_EQ(store.Refusals(), 2);
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot write key \"a\""));
    // A path that cannot be opened is not treated like a corrupt file: the folder stays where it
    // is, under its own name.
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(NothingMovedAside());
}

}  // namespace
}  // namespace prism
