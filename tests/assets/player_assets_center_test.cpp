#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/player_assets_center.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

struct AssetsScene {
    Engine engine;
    AssetsScene() {
        Prefs::SetCurrent(nullptr);
        Log::Clear();
    }
};

TEST(PlayerAssetsCenter, AddDiamondsKeepsTheCountOfItsColourAtZeroOrAbove) {
    AssetsScene s;
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, 3), 3);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, 2), 5);
    EXPECT_EQ(Prefs::GetInt("Default:diamond_1"), 5);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, -8), 0);
    EXPECT_EQ(Prefs::GetInt("Default:diamond_1"), 0);
    EXPECT_TRUE(Prefs::HasKey("Default:diamond_1"));
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(2, 0), 0);
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(0, 1), 1);
    EXPECT_EQ(Prefs::GetInt("Default:diamond_2", -1), 0);
}

TEST(PlayerAssetsCenter, AnIndexOutsideTheThreeColoursIsRejected) {
    AssetsScene s;
    EXPECT_THROW(PlayerAssetsCenter::AddDiamonds(3, 1), std::out_of_range);
    EXPECT_THROW(PlayerAssetsCenter::AddDiamonds(-1, 1), std::out_of_range);
    EXPECT_FALSE(Prefs::HasKey("Default:diamond_3"));
}

TEST(PlayerAssetsCenter, TheFirstInstanceStaysAndLaterOnesRemoveTheirObject) {
    AssetsScene s;
    auto& first = GameObject::Create("Assets").AddComponent<PlayerAssetsCenter>();
    EXPECT_EQ(PlayerAssetsCenter::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), &s.engine.DontDestroyOnLoadScene());
    GameObject& later = GameObject::Create("Assets2");
    later.AddComponent<PlayerAssetsCenter>();
    EXPECT_TRUE(Log::Contains("New Instance Of PlayerAssetsCenter Was Destroyed"));
    Ref<GameObject> laterRef = &later;
    s.engine.Frame(0.02f);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(PlayerAssetsCenter::Instance(), &first);
    Destroy(first.gameObject());
    s.engine.Frame(0.02f);
    EXPECT_EQ(PlayerAssetsCenter::Instance(), nullptr);
}

}  // namespace
}  // namespace prism
