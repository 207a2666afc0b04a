// The ad-break counter and its interstitial and video turns.
#include <stdexcept>

#include "ads_fixture.hpp"

namespace prism {
namespace {

using Strings = std::vector<std::string>;
using Insert = AdManagerExtensionNormalInsertAds;

// The break counter is static, so a test writes the count it wants, asks for one ad break and then
// checks both the ad shown and the new count.
class NormalInsertAdsTest : public AdsTest {
protected:
    // Networks that fill nothing, no second adapter (whose attempts always
    // count as shown) and no cross-promotion ads.
    void MakeEmptyManager() {
        // Replaces the settings made in SetUp, so the 2-second length has to be set again, and it
        // must happen before MakeManager starts the first loads.
        TestAdSettings settings = TestAdSettings::NotFilling();
        settings.adSeconds = 2;
        settings.retrySeconds = 0;  // the third network keeps trying, so a fill shows up soon
        TestAds::ApplyToAll(settings);
        MakeManager({.vungle = false, .localAd = false});
    }
    void LoadInterstitial() {
        SetFill(TestAds::NetworkId::AdMob, true);
        // After the failed first load the interstitial is asked for again explicitly; switching
        // the fill on is not relied on to load it.
        admob->RequestInterstitial();
        Run(1.0);
    }
    void LoadThirdNetworkVideo() {
        // No request is needed, as this network keeps retrying and picks up the new fill while
        // time runs.
        SetFill(TestAds::NetworkId::UnityAds, true);
        Run(1.0);
    }
};

TEST_F(NormalInsertAdsTest, AnInterstitialTurnWithNothingToShowIsTriedAgainAtTheNextBreak) {
    MakeEmptyManager();
    Insert::tryShowAdTimes = 3;
    EXPECT_FALSE(Insert::ShowNormalInsertAd(manager));
    // The failed turn leaves the counter at 3, so the next break is the same turn. Once an ad has
    // shown, it moves on to 4.
    EXPECT_EQ(Insert::GetTryShowInsertAdTimes(manager), 3);
    LoadInterstitial();
    EXPECT_TRUE(Insert::ShowNormalInsertAd(manager));
    EXPECT_EQ(Insert::GetTryShowInsertAdTimes(manager), 4);
    EXPECT_EQ(ShownNetworks(), (Strings{"AdMob interstitial"}));
}

TEST_F(NormalInsertAdsTest, ABreakWithoutATurnOnlyCounts) {
    MakeManager();
    Insert::tryShowAdTimes = 4;
    EXPECT_FALSE(Insert::ShowNormalInsertAd(manager));
    // A count of 4 is no turn, so the break is counted although the call returns false, and the
    // filled networks are left alone.
    EXPECT_EQ(Insert::GetTryShowInsertAdTimes(manager), 5);
    EXPECT_TRUE(TestAds::Shown().empty());
}

TEST_F(NormalInsertAdsTest, TurnsFallBackToTheOtherKindOfAd) {
    struct Case {
        int count;
        bool interstitial;
        bool video;
        const char* shown;
    };
    // With the default indexes a turn falls on each multiple of 3, and multiples of 6 are video
    // turns. So 3 and 9 try an interstitial first, 6 and 12 a video.
    const Case cases[] = {
        {3, true, true, "AdMob interstitial"},   // interstitial turn
        {3, false, true, "UnityAds video"},      // interstitial turn, falls back to a video
        {6, true, true, "UnityAds video"},       // video turn
        {6, true, false, "AdMob interstitial"},  // video turn, falls back to an interstitial
        {9, true, true, "AdMob interstitial"},
        {12, true, true, "UnityAds video"},
    };
    for (const auto& c : cases) {
        StartNextCase();
        MakeEmptyManager();
        if (c.interstitial) LoadInterstitial();
        if (c.video) LoadThirdNetworkVideo();
        Insert::tryShowAdTimes = c.count;
        EXPECT_TRUE(Insert::ShowNormalInsertAd(manager)) << c.count;
        EXPECT_EQ(ShownNetworks(), (Strings{c.shown})) << c.count;
        EXPECT_EQ(Insert::tryShowAdTimes, c.count + 1);
        // Removes this case's manager so that the next case starts with its own adapters and
        // loads.
        DestroyImmediate(manager->gameObject());
    }
}

TEST_F(NormalInsertAdsTest, OtherIndexesMoveTheTurns) {
    MakeEmptyManager();
    LoadInterstitial();
    // A count of 5 would be no turn with the default indexes. Passing 5 as the second index makes
    // it one, while 7 does not divide it.
    Insert::tryShowAdTimes = 5;
    EXPECT_TRUE(Insert::ShowNormalInsertAd(manager, 7, 5));
    EXPECT_EQ(Insert::tryShowAdTimes, 6);
}

TEST_F(NormalInsertAdsTest, WithoutAManagerNothingCounts) {
    Insert::tryShowAdTimes = 3;
    EXPECT_FALSE(Insert::ShowNormalInsertAd(nullptr));
    EXPECT_EQ(Insert::tryShowAdTimes, 3);
    // The counter does not depend on the manager: a direct increment works with null and returns
    // the new value, while the ad break above returns before counting.
    EXPECT_EQ(Insert::IncTryShowInsertAdTimes(nullptr), 4);
}

TEST_F(NormalInsertAdsTest, IndexesMustBePositive) {
    MakeManager();
    EXPECT_THROW(Insert::ShowNormalInsertAd(manager, 0, 3), std::invalid_argument);
    EXPECT_THROW(Insert::ShowNormalInsertAd(manager, 6, -1), std::invalid_argument);
    // Both calls throw before counting, so the counter still stands at its initial 1.
    EXPECT_EQ(Insert::tryShowAdTimes, 1);
}

}  // namespace
}  // namespace prism
