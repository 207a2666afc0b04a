// The stored progress of a checkpoint level: its record's exact layout,
// reading with defaults, and the separation of levels and players.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/player_setting.hpp"
#include "app/player_setting_rw.hpp"
#include "modes/check_point_status.hpp"
#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

// Each test gets an empty in-memory store and an empty log, so absent keys and warning counts
// start from a known state.
class CheckPointStatusTest : public ::testing::Test {
protected:
    CheckPointStatusTest() {
        Prefs::SetCurrent(store);
        Log::Clear();
    }
    // The player id is static and outlives the fixture, so it is put back here for whichever test
    // runs next.
    ~CheckPointStatusTest() override { PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID); }

    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
};

TEST_F(CheckPointStatusTest, ALevelNeverPlayedReadsAsZerosAndReadingWritesNothing) {
    const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus("Meadow");
    EXPECT_EQ(status.CheckPointName(), "Meadow");
    EXPECT_EQ(status.score, 0);
    EXPECT_EQ(status.finished, 0);
    EXPECT_EQ(status.finishedStar, 0);
    // The full key is the player's id, a colon and the record name; reading defaults must not
    // create it.
    EXPECT_FALSE(Prefs::HasKey("Default:CheckPointStatus_Meadow"));
}

TEST_F(CheckPointStatusTest, TheRecordHoldsExactlyTheThreeValuesInOrderUnderThePlayersKey) {
    CheckPointStatus status("Meadow");
    status.score = 293;
    status.finished = 0.9f;
    status.finishedStar = 2;
    EXPECT_TRUE(status.Store());
    // The text is compared whole, so a changed key order, an added field or another number format
    // fails here. The float has to be written as 0.9: widened to a double it would print as
    // 0.8999999761581421.
    EXPECT_EQ(Prefs::GetString("Default:CheckPointStatus_Meadow"), R"({"score":293,"finished":0.9,"finishedStar":2})");

    const CheckPointStatus back = CheckPointStatus::GetCheckPointStatus("Meadow");
    EXPECT_EQ(back.score, 293);
    // Exact equality on purpose: the short text 0.9 must parse back to the very same float.
    EXPECT_EQ(back.finished, 0.9f) << "the stored 32-bit value comes back";
    EXPECT_EQ(back.finishedStar, 2);
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus("Canyon").score, 0) << "another level keeps its defaults";
}

TEST_F(CheckPointStatusTest, AbsentKeysKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // The record is planted under its bare name; the current player's prefix is added on the way
    // to the store.
    PlayerSettingRW::setPlayerValue("CheckPointStatus_Meadow", std::string_view(R"({"finished":1.0,"stars":9})"));
    const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus("Meadow");
    EXPECT_EQ(status.score, 0);
    EXPECT_EQ(status.finished, 1);
    EXPECT_EQ(status.finishedStar, 0);
}

// A record this game never writes (a foreign or broken value) must not stop
// the selection screen: it reads as a level never played, and says so.
TEST_F(CheckPointStatusTest, ADamagedRecordReadsAsNeverPlayedWithAWarning) {
    // Three kinds of damage: text that is no JSON, JSON that is no object, and an object whose
    // field has the wrong type. The log is cleared for each, so every read must give exactly one
    // warning of its own.
    for (const char* damaged : {"not json", "[1, 2]", R"({"score":"many"})"}) {
        SCOPED_TRACE(damaged);
        Log::Clear();
        PlayerSettingRW::setPlayerValue("CheckPointStatus_Meadow", std::string_view(damaged));
        const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus("Meadow");
        EXPECT_EQ(status.score, 0);
        EXPECT_EQ(status.finished, 0);
        EXPECT_EQ(status.finishedStar, 0);
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    }
}

TEST_F(CheckPointStatusTest, TwoPlayersHaveSeparateRecordsOfTheSameLevel) {
    CheckPointStatus first("Meadow");
    first.score = 100;
    first.Store();
    PlayerSetting::SetPlayerUUID("Second");
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus("Meadow").score, 0);
    CheckPointStatus second("Meadow");
    second.score = 7;
    second.Store();
    // Going back to the first player shows that the second Store, with 7, did not overwrite the
    // 100.
    PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID);
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus("Meadow").score, 100);
}

}  // namespace
}  // namespace prism
