// The SQLite backend on real files: what it keeps across a reopen, and the
// files it refuses to open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "leaderboard/sqlite_storage.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

// Opens the SQLite storage on real files in a temporary folder, writes rows through it and reads
// them back. A write hands the storage a function that gets the current board and returns the
// changed one, which AddRow wraps for adding a row. A file can be open in one storage at a time,
// so a test that reopens it must first let the earlier storage go out of scope.
class SqliteStorageTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Neither sub nor dir exists yet, so opening the storage has to create them. The initialiser
    // reads folder, which must therefore be declared first.
    std::filesystem::path file = folder.path / "sub" / "dir" / "lb.sqlite";
    std::vector<BoardConfig> boards = test::MakeBoards({10, 10});
};

void AddRow(Storage& storage, std::size_t board, BoardEntry row, std::size_t capacity = 10) {
    storage.Write(board, [&](const BoardState& now) { return AddEntry(now, row, capacity); });
}

TEST_F(SqliteStorageTest, BoardsComeBackAsTheyWereAfterAReopen) {
    std::vector<BoardEntry> expected;
    {
        // The block ends this storage's life before the second one opens the file, which would
        // otherwise be refused.
        SqliteStorage storage(file, boards);
        AddRow(storage, 0, {"Ann", 10, 1, "a", 111});
        AddRow(storage, 0, {"Bob", 30, 0, "Zoë", 222});
        AddRow(storage, 0, {"Ann", 20, 2, "better", 333});
        AddRow(storage, 1, {"Cid", 5, 0, "", 444});
        // Cid goes and Dee comes after, so finding Dee alone later shows that the clear reached
        // the file too.
        storage.Write(1, [](const BoardState& now) { return ClearBoard(now); });
        AddRow(storage, 1, {"Dee", 6, 0, "", 555});
        expected = storage.Read(0)->Entries();
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));  // closed cleanly: checkpointed
    SqliteStorage storage(file, boards);
    EXPECT_EQ(storage.Read(0)->Entries(), expected);
    ASSERT_EQ(storage.Read(1)->Entries().size(), 1u);
    EXPECT_EQ(storage.Read(1)->Entries()[0].name, "Dee");
}

TEST_F(SqliteStorageTest, AWriteWithNoChangeLeavesTheBoardAsItIs) {
    SqliteStorage storage(file, boards);
    AddRow(storage, 0, {"Ann", 10, 0, "", 1});
    auto before = storage.Read(0);
    auto after = storage.Write(0, [](const BoardState& now) { return DeleteEntry(now, "nobody"); });
    // This compares pointers: the very same board object must come back, not an equal copy.
    EXPECT_EQ(after, before);
}

TEST_F(SqliteStorageTest, ASecondServerOnTheSameFileIsRefused) {
    SqliteStorage first(file, boards);
    try {
        SqliteStorage second(file, boards);
        FAIL() << "opened twice";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another server"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    AddRow(first, 0, {"Ann", 1, 0, "", 1});  // the first one still works
}

TEST_F(SqliteStorageTest, FilesThatAreNotLeaderboardDatabasesAreRefused) {
    // SQLite creates a missing file but not missing folders.
    std::filesystem::create_directories(file.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A valid SQLite file, but with another program's table in it.
    sqlite3_exec(other, "CREATE TABLE prefs (k TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto garbage = folder.Write("garbage.sqlite", std::string(4096, 'x'));
    // The last two paths fail before any content matters: one is a folder, the other would need a
    // folder inside a plain file.
    struct Case {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {file, "not a leaderboard database"},
        {garbage, "file is not a database"},
        {folder.path, "unable to open"},
        {garbage / "below-a-file.sqlite", "cannot create its folder"},
    };
    for (const auto& c : cases) {
        try {
            SqliteStorage storage(c.path, boards);
            // Unlike FAIL, this does not return, so the remaining cases are still tried.
            ADD_FAILURE() << "opened " << c.path;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace prism::leaderboard
