/*
 * Checks the counts kept for the player (diamonds, materials, single items and best scores)
 * through static calls, and reads the same values straight from Prefs so that the key names are
 * fixed along with the arithmetic. Additions are held between 0 and the largest int, while sets
 * store what they are given. The counts live in the store and not in the component, so the static
 * calls work without an instance; only the last test creates one, to show which instance stays
 * registered. A new AssetsScene gives a test or a table row an empty store.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/player_assets_center.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/prefs.hpp"
#include "process_state.hpp"

namespace prism {
namespace {

// An engine on a fresh device: the cases of a table each get their own.
struct AssetsScene {
    // Built before the constructor's body, so the reset runs with the engine already there.
    Engine engine;
    AssetsScene() { test::ResetProcessState(); }
};

TEST(PlayerAssetsCenter, AFreshStoreHoldsNothing) {
    AssetsScene s;
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PlayerAssetsCenter::GetColorMaterials(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PlayerAssetsCenter::GetBestScore("MainGame"), 0);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerItem("anything"), 0);
}

TEST(PlayerAssetsCenter, AddDiamondsKeepsTheCountOfItsColourAtZeroOrAbove) {
    AssetsScene s;
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, 3), 3);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, -5), 0) << "3 yellow minus 5 stores 0";
    // The default of -1 tells a stored 0 from a missing key, which the plain getter would also
    // report as 0.
    EXPECT_EQ(Prefs::GetInt("Default:diamond_1", -1), 0);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, 2), 2);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(2, 0), 0);
    EXPECT_EQ(Prefs::GetInt("Default:diamond_2", -1), 0) << "an addition of 0 still stores the count";
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1), 1);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{1, 2, 0}));
}

TEST(PlayerAssetsCenter, ASumBeyondTheIntegerRangeStaysAtTheLargestCount) {
    AssetsScene s;
    // Items and diamonds share their keys, so this sets the red count directly. Adding 1000 would
    // give 2,147,484,000, above the limit of 2,147,483,647, and is cut to it.
    PlayerAssetsCenter::SetPlayerItem("diamond_0", 2'147'483'000);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1000), 2'147'483'647);
}

TEST(PlayerAssetsCenter, MaterialsFollowTheirOwnKeysAndSetReturnsThePreviousCount) {
    AssetsScene s;
    EXPECT_EQ(PlayerAssetsCenter::AddColorMaterials(2, 7), 7);
    // The set returns the 7 it replaces, unlike the add, which returns the new count.
    EXPECT_EQ(PlayerAssetsCenter::SetColorMaterials(2, 4), 7);
    EXPECT_EQ(Prefs::GetInt("Default:material_2"), 4);
    EXPECT_EQ(PlayerAssetsCenter::SetColorMaterials(0, -3), 0) << "the set is not floored";
    EXPECT_EQ(PlayerAssetsCenter::GetColorMaterials(0), -3);
    // The stored -3 counts as 0 before the addition, which gives 1; adding first would give -2 and
    // then 0.
    EXPECT_EQ(PlayerAssetsCenter::AddColorMaterials(0, 1), 1) << "an add counts from 0, not from the damage below it";
    EXPECT_EQ(PlayerAssetsCenter::AddColorMaterials(0, -5), 0) << "and is floored";
    // Both kinds use the same colour indexes but separate keys, so the material changes above
    // leave the diamonds alone.
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{0, 0, 0}));
}

TEST(PlayerAssetsCenter, AnIndexOutsideTheThreeColoursIsRejected) {
    AssetsScene s;
    EXPECT_THROW(PlayerAssetsCenter::AddDiamonds(3, 1), std::out_of_range);
    EXPECT_THROW(PlayerAssetsCenter::AddDiamonds(-1, 1), std::out_of_range);
    EXPECT_THROW(PlayerAssetsCenter::GetPlayerDiamonds(3), std::out_of_range);
    EXPECT_THROW(PlayerAssetsCenter::SetColorMaterials(-1, 1), std::out_of_range);
    // The bad index is refused before anything is written, so no fourth key appears.
    EXPECT_FALSE(Prefs::HasKey("Default:diamond_3"));
}

TEST(PlayerAssetsCenter, SetBestScoreKeepsTheLargerAndWritesOnlyANewRecord) {
    struct Case {
        int stored;
        int result;
        int kept;
    };
    // A tie, a new record and a score below the best. 119 is replaced by 120, whereas 130 stays
    // and is also what the call returns.
    for (const Case c : {Case{120, 120, 120}, Case{119, 120, 120}, Case{130, 130, 130}}) {
        AssetsScene s;
        // Written through the item call, so the row's old best does not depend on SetBestScore,
        // the method being tested.
        PlayerAssetsCenter::SetPlayerItem("best_dis_S", c.stored);
        EXPECT_EQ(PlayerAssetsCenter::SetBestScore("S", 120), c.result) << "stored " << c.stored;
        EXPECT_EQ(PlayerAssetsCenter::GetBestScore("S"), c.kept) << "stored " << c.stored;
        EXPECT_EQ(PlayerAssetsCenter::GetBestScore("Other"), 0);
    }
    AssetsScene s;
    EXPECT_EQ(PlayerAssetsCenter::SetBestScore("S", 0), 0);
    EXPECT_FALSE(Prefs::HasKey("Default:best_dis_S")) << "a tie with the absent best writes nothing";
}

TEST(PlayerAssetsCenter, ItemsGreaterThanPassesEqualCountsAndFailsOnAnyShortColour) {
    AssetsScene s;
    const std::vector<std::string> keys{"diamond_0", "diamond_1", "diamond_2"};
    const std::vector<int> price{2, 2, 2};
    // Gives 2, 5 and 1 against a price of 2 each: blue is one short, and the surplus of yellow
    // does not make up for it. The next two additions bring the counts to exactly 2, 2, 2.
    for (int i = 0; i < 3; ++i) PlayerAssetsCenter::AddDiamonds(i, std::array{2, 5, 1}[std::size_t(i)]);
    EXPECT_FALSE(PlayerAssetsCenter::ItemsGreaterThan(keys, price));
    PlayerAssetsCenter::AddDiamonds(1, -3);
    PlayerAssetsCenter::AddDiamonds(2, 1);
    EXPECT_TRUE(PlayerAssetsCenter::ItemsGreaterThan(keys, price)) << "2, 2, 2 against 2, 2, 2";
    EXPECT_TRUE(PlayerAssetsCenter::ItemsGreaterThan(PlayerAssetsCenter::DiamondKeys(), price));
    // With no items asked for, none can be short.
    EXPECT_TRUE(PlayerAssetsCenter::ItemsGreaterThan({}, {}));
}

TEST(PlayerAssetsCenter, ItemsGreaterThanRejectsArraysOfDifferentLengths) {
    AssetsScene s;
    const std::vector<std::string> keys{"diamond_0", "diamond_1"};
    // A fresh store meets a price of 0, so the differing lengths are the only reason left to fail.
    const std::vector<int> values{0, 0, 0};
    try {
        PlayerAssetsCenter::ItemsGreaterThan(keys, values);
        // Reached only when nothing was thrown. The try block is used because EXPECT_THROW checks
        // the type of the exception but not its text.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Items Length Must Equals Values Length");
    }
}

TEST(PlayerAssetsCenter, TheFirstInstanceStaysAndLaterOnesRemoveTheirObject) {
    AssetsScene s;
    auto& first = GameObject::Create("Assets").AddComponent<PlayerAssetsCenter>();
    EXPECT_EQ(PlayerAssetsCenter::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), &s.engine.DontDestroyOnLoadScene());
    GameObject& later = GameObject::Create("Assets2");
    later.AddComponent<PlayerAssetsCenter>();
    EXPECT_TRUE(Log::Contains("New Instance Of PlayerAssetsCenter Was Destroyed"));
    // Taken before the frame, while the object still exists; the plain reference must not be used
    // after it.
    Ref<GameObject> laterRef = &later;
    s.engine.Frame(0.02f);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(PlayerAssetsCenter::Instance(), &first);
    // The removal of the later instance left the registration alone; destroying the registered one
    // clears it.
    Destroy(first.gameObject());
    s.engine.Frame(0.02f);
    EXPECT_EQ(PlayerAssetsCenter::Instance(), nullptr);
}

}  // namespace
}  // namespace prism
