/*
 * Checks the static Prefs calls, which all work on one current store. The tests put a store in
 * place with SetCurrent or OpenDefault, then look at it through the shortcuts, directly, or by its
 * type. The current store is shared state that outlasts a test, so each test installs its own
 * before it checks anything.
 */
#include "platform/store/prefs.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(PrefsTest, ShortcutsReachTheCurrentStore) {
    auto store = std::make_shared<MemoryStore>();
    Prefs::SetCurrent(store);
    EXPECT_EQ(&Prefs::Current(), store.get());
    ASSERT_TRUE(Prefs::SetInt("LaunchTimes", 2));
    ASSERT_TRUE(Prefs::SetFloat("Default:MusicVoice", 0.5f));
    ASSERT_TRUE(Prefs::SetString("Default:DreamloPlayerName", "Ann"));
    // Written through Prefs and read from the store itself, which shows that the shortcut keeps no
    // copy of its own.
    EXPECT_EQ(store->GetInt("LaunchTimes"), 2);
    EXPECT_EQ(Prefs::GetFloat("Default:MusicVoice"), 0.5f);
    EXPECT_EQ(Prefs::GetString("Default:DreamloPlayerName"), "Ann");
    EXPECT_EQ(Prefs::GetInt("absent", 9), 9);
    EXPECT_TRUE(Prefs::DeleteKey("LaunchTimes"));
    EXPECT_FALSE(Prefs::HasKey("LaunchTimes"));
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(store->HasKey("Default:MusicVoice"));
    EXPECT_TRUE(Prefs::Flush());
}

TEST_F(PrefsTest, SettingNoStoreGivesAFreshMemoryStore) {
    Prefs::SetInt("a", 1);
    Prefs::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(&Prefs::Current()), nullptr);
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, OpenDefaultUsesTheGamesFileInTheDataFolder) {
    // Neither of the two folders exists yet, so OpenDefault has to create the whole path.
    auto data = dir.path / "device" / "data";
    ASSERT_TRUE(Prefs::OpenDefault(data));
    auto* store = dynamic_cast<SqliteStore*>(&Prefs::Current());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), data / "prismrun.db");
    ASSERT_TRUE(Prefs::SetInt("LaunchTimes", 4));

    // Lets go of the first SQLite store, so the value read below comes from the file.
    Prefs::SetCurrent(nullptr);
    ASSERT_TRUE(Prefs::OpenDefault(data));
    EXPECT_EQ(Prefs::GetInt("LaunchTimes"), 4);
}

TEST_F(PrefsTest, OpenDefaultFailureKeepsTheCurrentStore) {
    auto store = std::make_shared<MemoryStore>();
    store->SetInt("kept", 1);
    Prefs::SetCurrent(store);
    // A plain file stands where the folder should be, so no database can be created beneath it.
    auto notAFolder = dir.path / "file";
    test::WriteBytes(notAFolder, "x");
    EXPECT_FALSE(Prefs::OpenDefault(notAFolder));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, notAFolder.string()));
    EXPECT_EQ(&Prefs::Current(), store.get());
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

}  // namespace
}  // namespace prism
