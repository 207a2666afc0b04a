/*
 * Checks that player settings are stored under keys made of the player id, a colon and the setting
 * name, so that players do not see each other's values. The typed settings and the general read
 * and write helpers both build on that key, and the tests look into Prefs directly to confirm it.
 * The id, the store and the change event are shared state: the expected values hold only if a test
 * begins with the default id and an empty store, and a test that switches player to compare values
 * switches back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/game_constants.hpp"
#include "app/player_setting.hpp"
#include "app/player_setting_rw.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

TEST(PlayerSettingTest, KeysCarryTheDefaultPlayerId) {
    EXPECT_EQ(PlayerSetting::UUID(), "Default");
    EXPECT_EQ(PlayerSetting::GetPlayerSettingKey("ControllerType"), "Default:ControllerType");
    // Without escaping, an id of Default:a with the name b would give this same key, so ids and
    // names containing colons can collide.
    EXPECT_EQ(PlayerSetting::GetPlayerSettingKey("a:b"), "Default:a:b") << "no escaping";
    EXPECT_EQ(PlayerSetting::GetPlayerSettingKey(""), "Default:");
}

TEST(PlayerSettingTest, SetPlayerUUIDChangesThePrefixAndRefusesAnEmptyId) {
    PlayerSetting::SetPlayerUUID("p42");
    EXPECT_EQ(PlayerSetting::GetPlayerSettingKey("ControllerType"), "p42:ControllerType");
    // Caught by hand so that the message can be compared as well. FAIL leaves the test at once if
    // nothing is thrown.
    try {
        PlayerSetting::SetPlayerUUID("");
        FAIL() << "an empty id was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UUID Can Not Be Empty");
    }
    // The empty id is refused before anything is assigned.
    EXPECT_EQ(PlayerSetting::UUID(), "p42") << "the id in place is kept";
}

TEST(PlayerSettingTest, ControllerTypeIsStoredUnderThePlayerKey) {
    EXPECT_EQ(PlayerSetting::PlayerControllerType(), GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD)
        << "a fresh install";
    EXPECT_TRUE(PlayerSetting::SetPlayerControllerType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE));
    // The fallback of -1 is no valid type, so a value missing from the store could not pass for a
    // stored one.
    EXPECT_EQ(Prefs::GetInt("Default:ControllerType", -1), 1);
    EXPECT_EQ(PlayerSetting::PlayerControllerType(), 1);

    const int start = PlayerSetting::PlayerControllerType();
    // Adding 1 modulo 3 walks through all the types; from 1 the presses give 2, 0 and 1 again.
    for (int press = 0; press < 3; ++press)
        PlayerSetting::SetPlayerControllerType((PlayerSetting::PlayerControllerType() + 1) % 3);
    EXPECT_EQ(PlayerSetting::PlayerControllerType(), start) << "three presses come back round";
}

TEST(PlayerSettingTest, ColorShapesAreOnUntilSwitchedOffAndEachStoredSwitchIsAnnounced) {
    EXPECT_TRUE(PlayerSetting::ColorShapes()) << "a fresh install shows the shapes";
    std::vector<bool> heard;
    // Only the address of key matters: it identifies the subscription for the removal at the end.
    int key = 0;
    PlayerSetting::onColorShapesChanged.Add(&key, [&heard](bool on) { heard.push_back(on); });

    EXPECT_TRUE(PlayerSetting::SetColorShapes(false));
    EXPECT_EQ(Prefs::GetInt("Default:ColorShapes", -1), 0);
    EXPECT_FALSE(PlayerSetting::ColorShapes());
    EXPECT_TRUE(PlayerSetting::SetColorShapes(true));
    EXPECT_EQ(Prefs::GetInt("Default:ColorShapes", -1), 1);
    EXPECT_TRUE(PlayerSetting::ColorShapes());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // Written straight to the store, past the setter, to show how a value other than 0 or 1 is
    // read.
    Prefs::SetInt("Default:ColorShapes", 7);
    EXPECT_TRUE(PlayerSetting::ColorShapes()) << "any stored value but 0 is on";
    PlayerSetting::SetPlayerUUID("other");
    PlayerSetting::SetColorShapes(false);
    PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID);
    EXPECT_TRUE(PlayerSetting::ColorShapes()) << "another player's choice is apart";
    // The event is static while the handler refers to the local list, so leaving it subscribed
    // would let a later change write to a dead vector.
    PlayerSetting::onColorShapesChanged.Remove(&key);
}

TEST(PlayerSettingTest, ReadWriteGoesThroughPlayerKeys) {
    EXPECT_EQ(PlayerSettingRW::getPlayerString("Name"), "");
    EXPECT_EQ(PlayerSettingRW::getPlayerIntValue("Count"), 0);
    EXPECT_EQ(PlayerSettingRW::getPlayerIntValue("Count", 7), 7);
    EXPECT_EQ(PlayerSettingRW::getPlayerFloatValue("Volume"), 0.0f);
    EXPECT_EQ(PlayerSettingRW::getPlayerFloatValue("Volume", 0.5f), 0.5f);

    // The type of the second argument picks the stored kind: text, integer or float.
    EXPECT_TRUE(PlayerSettingRW::setPlayerValue("Name", "Ann"));
    EXPECT_TRUE(PlayerSettingRW::setPlayerValue("Count", 3));
    EXPECT_TRUE(PlayerSettingRW::setPlayerValue("Volume", 0.25f));
    EXPECT_EQ(Prefs::GetString("Default:Name"), "Ann");
    EXPECT_EQ(Prefs::GetInt("Default:Count"), 3);
    // 0.25 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(Prefs::GetFloat("Default:Volume"), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("Name")) << "never under the plain key";

    PlayerSetting::SetPlayerUUID("other");
    // The fallback comes back because the key now begins with other; Count still exists under the
    // default player.
    EXPECT_EQ(PlayerSettingRW::getPlayerIntValue("Count", -1), -1) << "another player's values are apart";
    PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID);

    // After removal the key behaves as if never written, so reading gives the caller's fallback.
    EXPECT_TRUE(PlayerSettingRW::RemoveKey("Count"));
    EXPECT_EQ(PlayerSettingRW::getPlayerIntValue("Count", -1), -1);
    EXPECT_TRUE(PlayerSettingRW::RemoveKey("Count")) << "removing an absent key is harmless";
}

}  // namespace
}  // namespace prism
