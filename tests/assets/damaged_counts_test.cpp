// Counts in a damaged store, on the real SQLite file: a value of the wrong
// kind is named in a warning and kept as it is for whoever looks into the
// file, never overwritten unseen; a count below 0 does not swallow what is
// added to it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>

#include "assets/player_assets_center.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/sqlite_store.hpp"
#include "process_state.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

constexpr const char* KEY = "Default:diamond_0";

// The members are built before the constructor body runs, so the file path is ready when the store
// is opened on it.
class DamagedCountsTest : public ::testing::Test {
protected:
    DamagedCountsTest() {
        test::ResetProcessState();
        Prefs::SetCurrent(std::make_shared<SqliteStore>(file));
    }
    // Runs before the members are destroyed, so Prefs lets go of the store while its folder still
    // exists.
    ~DamagedCountsTest() override { Prefs::SetCurrent(nullptr); }

    // As another program (or a damaged file) left it, behind the store's back.
    void PutRaw(const std::string& sqlLiteral) {
        // A second connection writes past the store's own checks. The literal goes into the SQL as
        // it stands, so the caller picks the stored type: '12' is text, 3.5 a float, x'0102' a
        // blob. An ASSERT that fails here leaves only this helper, and the test goes on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT INTO prefs VALUES ('" + std::string(KEY) + "', " + sqlLiteral +
                                ") ON CONFLICT (k) DO UPDATE SET v = excluded.v";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string RawText() {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        // quote() keeps the type visible: the text '12' comes back with its quotes and the number
        // 12 without them, so a silent conversion would show in the comparison.
        sqlite3_prepare_v2(db, "SELECT quote(v) FROM prefs WHERE k = 'Default:diamond_0'", -1, &stmt, nullptr);
        // The column's memory belongs to the statement, so it is copied into the string before the
        // finalize.
        std::string text = sqlite3_step(stmt) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                               : "absent";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return text;
    }

    test::TempDir dir;
    std::filesystem::path file = dir.path / "prismrun.db";
    Engine engine;
};

TEST_F(DamagedCountsTest, AValueOfTheWrongKindReadsZeroWithAWarningAndIsNeverOverwritten) {
    struct Case {
        const char* literal;
        const char* described;
    };
    // 5000000000 is a proper SQLite integer but lies above 2147483647, the most a 32-bit int
    // holds, so it is refused like the blob.
    const Case cases[] = {
        {"'12'", "holds the text \"12\", not a count"},
        {"3.5", "holds the float 3.500000, not a count"},
        {"5000000000", "holds a value of no kind the store knows, not a count"},
        {"x'0102'", "holds a value of no kind the store knows, not a count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        PutRaw(c.literal);
        // Taken before the store is asked anything, so the last check also catches a read that
        // rewrites the value.
        const std::string raw = RawText();
        Log::Clear();
        EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(0), 0);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string(KEY) + " " + c.described + "; it reads as 0"));

        // Cleared again so that the warnings checked next come from the writes and not from the
        // read above.
        Log::Clear();
        EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1), 0) << "a diamond picked up";
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "it is kept and the change of +1 is not stored"));
        EXPECT_FALSE(PlayerAssetsCenter::SetPlayerItem("diamond_0", 7));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "it is kept and 7 is not stored"));
        EXPECT_EQ(RawText(), raw) << "kept for inspection";
    }
}

TEST_F(DamagedCountsTest, ACountBelowZeroCountsFromZeroSoNoPickupIsSwallowed) {
    PutRaw("-5");
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(0), -5) << "read as it is";
    // The change counts from 0 and gives 1, where plain addition would give -5 + 1 = -4 and hide
    // the pickup. The next one is ordinary again: 1 + 1 = 2.
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string(KEY) + " held -5, below 0; the change of +1 counts from 0"));
    EXPECT_EQ(RawText(), "1");
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1), 2);
}

}  // namespace
}  // namespace prism
