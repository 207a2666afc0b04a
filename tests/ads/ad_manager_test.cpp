// The ad manager, its flag, its extension operations and the three adapters.
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/ad_manager_extension_local_ad.hpp"
#include "ads/ad_manager_extension_video_ads.hpp"
#include "ads/ad_manager_extension_vungle.hpp"
#include "ads_fixture.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/services/advertisement.hpp"
#include "platform/services/mobile_ads.hpp"
#include "platform/services/vungle.hpp"

namespace prism {
namespace {

using Strings = std::vector<std::string>;

class AdManagerTest : public AdsTest {
protected:
    // Counts the banner objects that exist in the engine, so a banner the adapter has lost track
    // of still shows up in the total.
    static int Banners() {
        std::vector<TestAdBanner*> banners;
        Engine::Current().FindObjectsOfType(banners);
        return int(banners.size());
    }
};

TEST_F(AdManagerTest, OneManagerLivesAcrossSceneLoads) {
    MakeManager();
    GameObject& second = GameObject::Create("AdManager (2)");
    second.AddComponent<AdManager>();
    // The next scene is registered empty, so whatever the checks find after the load has survived
    // it.
    SceneManager::Register("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    Run(0.2);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(FindObjectOfType<AdManager>(), manager) << "the later one removed itself";
    // Finding the adapter through the static lookup shows that it came across together with the
    // manager.
    EXPECT_EQ(AdManager::GetAdComponent<AdMobScript>(), admob);
}

TEST_F(AdManagerTest, TheSuppressedFlagIsAnyNonZeroStoredValue) {
    EXPECT_FALSE(AdManager::IsNoAdVersion());
    // The 7 goes straight into the preferences because the setter writes 0 or 1; a reader that
    // compared with 1 would miss it.
    Prefs::SetInt(AdManager::IS_NO_AD_VERSION_KEY, 7);
    EXPECT_TRUE(AdManager::IsNoAdVersion());
    AdManager::SetIsNoAdVersion(false);
    // The key is spelled out so that a changed constant, which would orphan values already stored,
    // fails here. The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("IsNoAdVersion", -1), 0);
    AdManager::SetIsNoAdVersion(true);
    EXPECT_EQ(Prefs::GetInt("IsNoAdVersion", -1), 1);
}

// The extension operations called here have to accept a null manager: lookups give null, shows
// give false and the two banner calls simply return.
TEST_F(AdManagerTest, WithoutAManagerNothingIsShownOrFound) {
    EXPECT_EQ(AdManagerExtensionAdMob::GetAdmob(nullptr), nullptr);
    EXPECT_EQ(AdManagerExtensionVungle::GetVungle(nullptr), nullptr);
    EXPECT_EQ(AdManagerExtensionVideoAds::GetVideoAds(nullptr), nullptr);
    EXPECT_EQ(AdManagerExtensionLocalAd::GetLocalAd(nullptr), nullptr);
    EXPECT_EQ(AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(nullptr), nullptr);
    AdManagerExtensionAdMob::ShowAdmobBanner(nullptr);
    AdManagerExtensionAdMob::CloseAdmobBanner(nullptr);
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(nullptr));
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(nullptr));
    EXPECT_FALSE(AdManagerExtensionVungle::ShowVungleVideoAd(nullptr, "REWARD"));
    EXPECT_FALSE(AdManagerExtensionVideoAds::ShowVideoAd(nullptr, true, {}));
    EXPECT_FALSE(AdManagerExtensionLocalAd::ShowLocalAd(nullptr));
    EXPECT_EQ(AdManager::GetAdComponent<AdMobScript>(), nullptr);
    // The run leaves time for a late ad to appear. The empty log shows that a null manager is not
    // reported as an error either.
    Run(1.0);
    EXPECT_TRUE(TestAds::Shown().empty());
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(AdManagerTest, AMissingAdapterShowsNothing) {
    // This time the manager exists, so the operations get past the null case and have to cope with
    // finding no adapter on it.
    MakeManager({.admob = false, .vungle = false, .videoAds = false});
    AdManagerExtensionAdMob::ShowAdmobBanner(manager);
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager));
    EXPECT_FALSE(AdManagerExtensionVungle::ShowVungleVideoAd(manager, "REWARD"));
    EXPECT_FALSE(AdManagerExtensionVideoAds::ShowVideoAd(manager, false, {}));
    Run(1.0);
    EXPECT_TRUE(TestAds::Shown().empty());
}

TEST_F(AdManagerTest, SuppressedAdsBlockBannersAndDefaultShowsButNotARewardVideoThatIgnoresTheFlag) {
    MakeManager();
    AdManager::SetIsNoAdVersion(true);
    AdManagerExtensionAdMob::ShowAdmobBanner(manager, AdPosition::Top);
    Run(1.0);
    EXPECT_EQ(Banners(), 0);
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager));
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(manager));
    EXPECT_FALSE(AdManagerExtensionVungle::ShowVungleVideoAd(manager, "REWARD"));
    EXPECT_FALSE(AdManagerExtensionVideoAds::ShowVideoAd(manager, true, {}));
    // A false result alone would not prove that nothing appeared, so the list of shown ads is
    // checked as well.
    EXPECT_TRUE(TestAds::Shown().empty());
    // The extra false makes the call ignore the flag. The same call without it was refused just
    // above, so the argument alone makes the difference.
    EXPECT_TRUE(AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(manager, false));
    EXPECT_EQ(ShownNetworks(), (Strings{"AdMob rewardedVideo"}));
}

TEST_F(AdManagerTest, InterstitialsKeepTheirDelayOnTheWallClock) {
    MakeManager();
    admob->presentInterstitialDelaySec = 60;
    // Read before the first show, so the case times count from about that moment: 59 seconds is
    // still inside the 60-second delay, and exactly 60 is allowed.
    const int64_t start = Clock::UtcNowTicks();
    EXPECT_TRUE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager)) << "the first is never held back";
    Run(3.0);
    struct Case {
        double seconds;
        bool shown;
    };
    for (const Case c : {Case{59, false}, Case{60, true}}) {
        // A shown interstitial is not replaced on its own, so each case requests another and
        // asserts that it is loaded; a refusal then comes from the delay.
        admob->RequestInterstitial();
        Run(1.0);
        ASSERT_TRUE(admob->interstitial->IsLoaded());
        // The clock is set after the loading run, so the frames of that run cannot shift the time
        // the show sees.
        Clock::SetFake(start + Clock::SecondsToTicks(c.seconds));
        EXPECT_EQ(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager), c.shown) << c.seconds;
        Run(3.0);
    }
    // The two are the first show and the one at 60 seconds; the attempt at 59 added nothing.
    EXPECT_EQ(Count(ShownNetworks(), "AdMob interstitial"), 2);
}

TEST_F(AdManagerTest, AnInterstitialIsRequestedOnceAndNotReplacedAfterItsShow) {
    MakeManager();
    EXPECT_TRUE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager));
    Run(3.0);
    // The first ad has had time to finish, but nothing here calls RequestInterstitial again, as
    // the delay test does before its later shows.
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager));
}

TEST_F(AdManagerTest, InterstitialOpeningAndClosingReachTheAdaptersEventsEvenPastAFailingSubscriber) {
    MakeManager({.hub = false});
    Strings heard;
    admob->onAdmobInterstitialWillShow.Add(this, [&heard] { heard.push_back("show"); });
    // The exception is thrown from the closed event, so its log entry also proves that closing was
    // reported.
    admob->onAdmobInterstitialClosed.Add(this, [] { throw std::runtime_error("subscriber broke"); });
    ASSERT_TRUE(admob->ShowInterstitial());
    Run(3.0);
    EXPECT_EQ(heard, (Strings{"show"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "subscriber broke"));
}

TEST_F(AdManagerTest, ARewardVideoThatIsNotLoadedIsRefusedWithItsLogLine) {
    // The fill is turned off before the manager is made, because the adapters begin loading when
    // they start.
    SetFill(TestAds::NetworkId::AdMob, false);
    MakeManager();
    // Passing false rules out the suppression flag as the reason for the refusal.
    EXPECT_FALSE(AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(manager, false));
    EXPECT_TRUE(Log::Contains("Reward based video ad is not ready yet"));
}

TEST_F(AdManagerTest, TheSecondNetworksEmptyAndNamedPlacements) {
    SetFill(TestAds::NetworkId::Vungle, false);
    MakeManager();
    EXPECT_FALSE(AdManagerExtensionVungle::ShowVungleVideoAd(manager)) << "no placement is available";
    // The true result means only that the request was passed on, so callers cannot take it as
    // proof that an ad appeared.
    EXPECT_TRUE(AdManagerExtensionVungle::ShowVungleVideoAd(manager, "REWARD"))
        << "a named placement counts as shown, loaded or not";
    SetFill(TestAds::NetworkId::Vungle, true);
    // Starting the adapter again makes it load its placements anew now that the network fills; the
    // run lets those loads finish.
    vungle->Start();
    Run(1.0);
    EXPECT_TRUE(vungle->HasPlayableAd());
    EXPECT_TRUE(AdManagerExtensionVungle::ShowVungleVideoAd(manager));
    EXPECT_EQ(TestAds::Shown().back().placement, "REWARD") << "the first available placement";
}

TEST_F(AdManagerTest, PreferringAPlacementFallsBackToTheFirstAvailable) {
    MakeManager();
    ASSERT_TRUE(vungle->PlayPreferAd("NORMAL"));
    EXPECT_EQ(TestAds::Shown().back().placement, "NORMAL");
    // Filling stops only after the first show, so NORMAL cannot reload once played while REWARD,
    // loaded earlier, stays available for the fallback.
    Vungle::Network().settings.fill = TestAdSettings::Fill::Never;
    Run(3.0);
    EXPECT_FALSE(vungle->IsAdPlayable("NORMAL")) << "played, and its reload did not fill";
    ASSERT_TRUE(vungle->PlayPreferAd("NORMAL"));
    EXPECT_EQ(TestAds::Shown().back().placement, "REWARD");
}

TEST_F(AdManagerTest, TwoBannersInARowLeaveOne) {
    MakeManager();
    AdManagerExtensionAdMob::ShowAdmobBanner(manager, AdPosition::Top);
    AdManagerExtensionAdMob::ShowAdmobBanner(manager, AdPosition::Bottom);
    Run(1.0);
    EXPECT_EQ(Banners(), 1);
    // The position tells which banner is left: the later call wins and the earlier banner is
    // removed.
    EXPECT_EQ(admob->bannerView->position(), AdPosition::Bottom);
    AdManagerExtensionAdMob::ShowAdmobBanner(manager, AdSize::Banner(), AdPosition::TopLeft);
    Run(1.0);
    EXPECT_EQ(Banners(), 1);
    AdManagerExtensionAdMob::CloseAdmobBanner(manager);
    Run(0.1);
    EXPECT_EQ(Banners(), 0);
    // Closing has to clear the adapter's pointer as well as remove the object.
    EXPECT_EQ(admob->bannerView, nullptr);
}

TEST_F(AdManagerTest, TheThirdNetworkPlaysRewardedVideoOrVideo) {
    MakeManager();
    EXPECT_TRUE(videoAds->PlayVideoAd(true, {}));
    // The run lets the first video end before the second is asked for.
    Run(3.0);
    EXPECT_TRUE(videoAds->PlayVideoAd(false, {}));
    Run(3.0);
    // This has to be an assertion that stops the test, since the lines below index both entries.
    ASSERT_EQ(TestAds::Shown().size(), 2u);
    EXPECT_EQ(TestAds::Shown()[0].placement, "rewardedVideo");
    EXPECT_EQ(TestAds::Shown()[1].placement, "video");
}

TEST_F(AdManagerTest, TheThirdNetworkRefusesAPlacementThatIsNotReady) {
    SetFill(TestAds::NetworkId::UnityAds, false);
    MakeManager();
    // Both kinds are tried because each has its own placement, and neither is filled.
    EXPECT_FALSE(videoAds->PlayVideoAd(true, {}));
    EXPECT_FALSE(videoAds->PlayVideoAd(false, {}));
}

TEST_F(AdManagerTest, AdaptersStartWithTheAndroidConfiguration) {
    MakeManager();
    EXPECT_EQ(admob->admobConfig.appId, "admob-app");
    // The id is read from the network as well as from the adapter, so a configuration that was
    // loaded but not handed on would fail.
    EXPECT_EQ(MobileAds::Network().appId(), "admob-app");
    EXPECT_EQ(vungle->Config().appId, "vungle-app");
    // The order matters: REWARD comes first, which makes it the placement that the unnamed show
    // and the fallback tests expect.
    EXPECT_EQ(vungle->placementIds, (std::array<std::string, 2>{"REWARD", "NORMAL"}));
    EXPECT_EQ(Advertisement::Network().appId(), "game-3");
    const AdRequest request = admob->CreateAdRequest();
    EXPECT_EQ(request.testDevices, (Strings{"SIMULATOR"}));
    EXPECT_EQ(request.keywords, (Strings{"game"}));
    EXPECT_EQ(request.gender, AdRequest::Gender::Unknown);
}

}  // namespace
}  // namespace prism
