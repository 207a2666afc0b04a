// The first test network: interstitials, the rewarded video and banners,
// with their overlays and events in the SDK's order.
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/banner_view.hpp"
#include "platform/services/interstitial_ad.hpp"
#include "platform/services/mobile_ads.hpp"
#include "platform/services/reward_based_video_ad.hpp"
#include "platform/services/test_ad_banner.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ad_overlay.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "services_fixture.hpp"

namespace prism {
namespace {

using Events = std::vector<std::string>;

// Each test takes an ad through load and show by running frames, then checks the events the base
// fixture recorded. Load results, opening and closing need frames to run, while the Shown event
// and the overlay are there as soon as Show returns.
class AdMobSdkTest : public test::ServicesTest {
protected:
    // The base SetUp has to come first: it resets the test networks and adds the listener that
    // fills events, so an Initialize done before it would be reset again.
    void SetUp() override {
        ServicesTest::SetUp();
        MobileAds::Initialize("app-1");
        // A two-second ad sets the scale for the tests below: Run(0.5) stops in the middle of a
        // showing and Run(3.0) goes past its end.
        MobileAds::Network().settings.adSeconds = 2;
        // Drops anything recorded during initialisation, so the exact event lists compared below
        // start from nothing.
        TakeEvents();
    }

    TestAdOverlay* Overlay() { return FindObjectOfType<TestAdOverlay>(); }
    // Call this only while an overlay is on screen, because the overlay, the child and its Text
    // are dereferenced without a check.
    std::string OverlayText(const char* child) {
        return Overlay()->gameObject().Find(std::string("Panel/") + child)->GetComponent<Text>()->text();
    }
};

TEST_F(AdMobSdkTest, InterstitialLoadsShowsAnOverlayAndClosesInTheSdksOrder) {
    InterstitialAd ad("unit-i");
    ad.LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(ad.IsLoaded());
    // The request is answered from the frame loop, so IsLoaded is still false right after LoadAd
    // and turns true only once frames have run.
    Run(1.0);
    ASSERT_TRUE(ad.IsLoaded());
    EXPECT_EQ(TakeEvents(), (Events{"AdMob interstitial unit-i OnAdLoaded"}));

    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "an interstitial is shown once";
    ASSERT_NE(Overlay(), nullptr) << "the overlay is on screen at once";
    EXPECT_EQ(Overlay()->gameObject().GetComponent<Canvas>()->sortingOrder, TestAds::OVERLAY_SORTING_ORDER);
    EXPECT_EQ(OverlayText("Title"), "TEST AD");
    EXPECT_NE(OverlayText("Network").find("AdMob"), std::string::npos);
    EXPECT_NE(OverlayText("Placement").find("unit-i"), std::string::npos);
    // TakeEvents empties the record, so each comparison covers just the step since the previous
    // one. Here it shows that OnAdOpening had not been sent by the time Show returned.
    EXPECT_EQ(TakeEvents(), (Events{"AdMob interstitial unit-i Shown"})) << "opening comes from the frame loop";
    Run(0.1);
    EXPECT_EQ(TakeEvents(), (Events{"AdMob interstitial unit-i OnAdOpening"}));

    // With the 0.1 s before it this makes 2.6 s, enough for the two-second countdown to end and
    // the close event to be delivered.
    Run(2.5);
    EXPECT_EQ(Overlay(), nullptr) << "closed at the end of its countdown";
    EXPECT_EQ(TakeEvents(), (Events{"AdMob interstitial unit-i OnAdClosed"}));
    ASSERT_EQ(TestAds::Shown().size(), 1u);
    EXPECT_EQ(TestAds::Shown()[0].kind, "interstitial");
}

TEST_F(AdMobSdkTest, TheOverlaysButtonClosesTheInterstitialAtOnce) {
    InterstitialAd ad("unit-i");
    int closed = 0;
    ad.OnAdClosed.Add(this, [&closed](InterstitialAd&) { ++closed; });
    ad.LoadAd(AdRequest::Builder().Build());
    Run(1.0);
    ad.Show();
    Run(0.2);
    // Require yields the button itself, and the press goes through the UI event system, so the
    // test also covers the button being pressable and not just its handler.
    Button& close = Overlay()->closeButton.Require();
    EXPECT_EQ(UIEventSystem::Current().PressButton(close), UIEventSystem::PressResult::Pressed);
    // Only about 0.4 s have passed since Show, well short of the two-second countdown, so the
    // button and not the timer must have closed the ad.
    Run(0.2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(closed, 1);
}

// Show without a loaded ad leaves a warning in the log but neither an overlay nor an event, not
// even Shown.
TEST_F(AdMobSdkTest, ShowingAnInterstitialThatIsNotLoadedDoesNothing) {
    InterstitialAd ad("unit-i");
    ad.Show();
    Run(0.5);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not loaded"));
}

TEST_F(AdMobSdkTest, DestroyingAShownInterstitialTakesItAwayWithoutEvents) {
    auto ad = std::make_unique<InterstitialAd>("unit-i");
    ad->LoadAd(AdRequest::Builder().Build());
    Run(1.0);
    ad->Show();
    TakeEvents();
    // Destroying the ad object must remove its overlay and drop its pending callbacks. The three
    // seconds that follow outlast the countdown, so a late opening or close event would still be
    // caught.
    ad.reset();
    Run(3.0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(TestAds::IsShowingFullScreen());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AdMobSdkTest, ARewardedVideoWatchedToTheEndRewardsBeforeItCloses) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.LoadAd(AdRequest::Builder().Build(), "unit-r");
    Run(1.0);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    // One run covers the whole showing, and the list then fixes the order: the reward comes after
    // the start and before the close, so a close handler can already know whether the user earned
    // it.
    Run(3.0);
    EXPECT_EQ(TakeEvents(), (Events{"AdMob rewardedVideo unit-r OnAdLoaded", "AdMob rewardedVideo unit-r Shown",
                                    "AdMob rewardedVideo unit-r OnAdOpening",
                                    "AdMob rewardedVideo unit-r OnAdStarted", "AdMob rewardedVideo unit-r OnAdRewarded",
                                    "AdMob rewardedVideo unit-r OnAdClosed"}));
    EXPECT_FALSE(video.IsLoaded()) << "a new load is needed for the next show";
}

TEST_F(AdMobSdkTest, ASkippedRewardedVideoClosesWithoutAReward) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    int rewards = 0, closes = 0;
    video.OnAdRewarded.Add(this, [&rewards](RewardBasedVideoAd&, const RewardBasedVideoAd::Reward&) { ++rewards; });
    video.OnAdClosed.Add(this, [&closes](RewardBasedVideoAd&) { ++closes; });
    video.LoadAd(AdRequest::Builder().Build(), "unit-r");
    Run(1.0);
    video.Show();
    // A quarter of the two-second ad has played, so the button still reads Skip and closing now
    // earns nothing.
    Run(0.5);
    EXPECT_EQ(Overlay()->buttonLabel->text(), "Skip");
    EXPECT_TRUE(TestAds::PressClose());
    // Runs past the normal end of the ad, so a reward given late or a second close would show up
    // in the counters.
    Run(3.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(AdMobSdkTest, WithoutCloseAtEndTheWatchedAdWaitsForItsCloseButton) {
    // With closeAtEnd off, the end of the countdown changes the button from Skip to Close but
    // leaves the overlay up, even after five seconds for a two-second ad.
    MobileAds::Network().settings.closeAtEnd = false;
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.LoadAd(AdRequest::Builder().Build(), "unit-r");
    Run(1.0);
    video.Show();
    Run(5.0);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->buttonLabel->text(), "Close");
    EXPECT_EQ(OverlayText("Countdown"), "Ad watched");
    EXPECT_TRUE(TestAds::PressClose());
    Run(0.2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(TakeEvents().back(), "AdMob rewardedVideo unit-r OnAdClosed");
}

TEST_F(AdMobSdkTest, BannersSitAtTheirEdgeOrCorner) {
    struct Case {
        AdPosition position;
        AdSize size;
        Rect expected;  // on the 1280x720 screen, y up
    };
    // Screen y grows upwards, so a 50-high strip at the top starts at 720 - 50 = 670. A centred
    // 320x50 banner starts at x = (1280 - 320) / 2 = 480 and y = (720 - 50) / 2 = 335. Smart
    // banners take the full width.
    const Case cases[] = {
        {AdPosition::Top, AdSize::SmartBanner(), {0, 670, 1280, 50}},
        {AdPosition::Bottom, AdSize::SmartBanner(), {0, 0, 1280, 50}},
        {AdPosition::TopLeft, AdSize::Banner(), {0, 670, 320, 50}},
        {AdPosition::BottomRight, AdSize::Banner(), {960, 0, 320, 50}},
        {AdPosition::Center, AdSize::Banner(), {480, 335, 320, 50}},
    };
    for (const auto& c : cases) {
        BannerView banner("unit-b", c.size, c.position);
        banner.LoadAd(AdRequest::Builder().Build());
        Run(1.0);
        ASSERT_TRUE(banner.IsShowing());
        TestAdBanner* view = FindObjectOfType<TestAdBanner>();
        ASSERT_NE(view, nullptr);
        const Rect r = view->gameObject().Find("Strip")->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01) << int(c.position);
        EXPECT_NEAR(r.y, c.expected.y, 0.01) << int(c.position);
        EXPECT_NEAR(r.width, c.expected.width, 0.01) << int(c.position);
        EXPECT_NEAR(r.height, c.expected.height, 0.01) << int(c.position);
        // Each case has to remove its banner before the next, because the view is looked up by
        // type alone and a leftover one could be measured instead.
        banner.Destroy();
        Run(0.1);
        EXPECT_EQ(FindObjectOfType<TestAdBanner>(), nullptr);
    }
}

// A failed load reports its reason through OnAdFailedToLoad, and the banner is neither showing nor
// listed among the shown ads.
TEST_F(AdMobSdkTest, ABannerWithoutFillNeverAppears) {
    MobileAds::Network().settings = TestAdSettings::NotFilling();
    BannerView banner("unit-b", AdSize::SmartBanner(), AdPosition::Bottom);
    std::string failure;
    banner.OnAdFailedToLoad.Add(this, [&failure](BannerView&, const std::string& why) { failure = why; });
    banner.LoadAd(AdRequest::Builder().Build());
    Run(1.0);
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_EQ(failure, "No fill");
    EXPECT_TRUE(TestAds::Shown().empty());
}

}  // namespace
}  // namespace prism
