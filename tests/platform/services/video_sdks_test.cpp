// The second and third test networks: placements that keep themselves
// loaded, plays and shows with their finished and result reports.
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/advertisement.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/vungle.hpp"
#include "services_fixture.hpp"

namespace prism {
namespace {

using Events = std::vector<std::string>;

class VungleTest : public test::ServicesTest {
protected:
    // The listeners are added before Init, so a report that follows the start of the network
    // cannot be missed.
    void SetUp() override {
        ServicesTest::SetUp();
        // Two seconds is short enough for Run(3.0) to cover a whole ad and the load after it, and
        // long enough for a close at 0.5 to fall inside the ad.
        Vungle::Network().settings.adSeconds = 2;
        Vungle::adPlayableEvent().Add(this, [this](const std::string& p, bool playable) {
            heard.push_back(p + (playable ? " playable" : " not playable"));
        });
        Vungle::onAdFinishedEvent().Add(this, [this](const std::string& p, const Vungle::AdFinishedEventArgs& a) {
            heard.push_back(p + (a.IsCompletedView ? " finished completed" : " finished not completed"));
        });
        Vungle::Init("app-2", {"REWARD", "NORMAL"});
    }
    // Holds the reports of both events in the order they came, so one comparison checks the texts
    // and their sequence.
    std::vector<std::string> heard;
};

TEST_F(VungleTest, APlayedPlacementFinishesAndLoadsAgain) {
    Vungle::LoadAd("REWARD");
    EXPECT_FALSE(Vungle::IsAdvertAvailable("REWARD"));
    Run(1.0);
    ASSERT_TRUE(Vungle::IsAdvertAvailable("REWARD"));
    EXPECT_FALSE(Vungle::IsAdvertAvailable("NORMAL")) << "only what was asked for loads";
    Vungle::PlayAd("REWARD");
    // Playing uses up the loaded ad at once: the placement stops being available when the call
    // returns, not when the ad ends.
    EXPECT_FALSE(Vungle::IsAdvertAvailable("REWARD"));
    Run(3.0);
    // The first report comes from LoadAd, the second from the end of the two-second ad. The last
    // comes from a load that the test never asked for.
    EXPECT_EQ(heard, (Events{"REWARD playable", "REWARD finished completed", "REWARD playable"}));
    EXPECT_TRUE(Vungle::IsAdvertAvailable("REWARD"));
}

TEST_F(VungleTest, PlayingWithoutAnAdReadyReportsAnUnfinishedView) {
    Vungle::PlayAd("NORMAL");
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    Run(0.2);
    EXPECT_EQ(heard, (Events{"NORMAL finished not completed"}));
    // The failed play still gets its finished report, but no ad was put on the screen for it.
    EXPECT_FALSE(TestAds::IsShowingFullScreen());
}

TEST_F(VungleTest, ASkippedAdIsNotACompletedView) {
    Vungle::LoadAd("NORMAL");
    Run(1.0);
    Vungle::PlayAd("NORMAL");
    Run(0.5);
    EXPECT_TRUE(TestAds::PressClose());
    Run(0.2);
    // Entry 0 is "NORMAL playable" from the load, so the report of the closed ad is entry 1.
    EXPECT_EQ(heard[1], "NORMAL finished not completed");
}

TEST_F(VungleTest, AFailedLoadIsTriedAgainAfterTheRetryTime) {
    // With every second request filled, the first load fails and the retry succeeds, which makes
    // both outcomes predictable.
    Vungle::Network().settings.fill = TestAdSettings::Fill::EveryNth;
    Vungle::Network().settings.fillEveryNth = 2;
    Vungle::Network().settings.retrySeconds = 5;
    Vungle::LoadAd("REWARD");
    Run(1.0);
    EXPECT_EQ(heard, (Events{"REWARD not playable"}));
    // The failure fell within the first second, so a retry five seconds after it is not yet due at
    // 5.0 in all. At 6.5 the retry and its load are both over.
    Run(4.0);
    EXPECT_FALSE(Vungle::IsAdvertAvailable("REWARD"));
    Run(1.5);
    EXPECT_TRUE(Vungle::IsAdvertAvailable("REWARD"));
}

TEST_F(VungleTest, UnknownPlacementsAreNotLoaded) {
    Vungle::LoadAd("OTHER");
    Run(1.0);
    // Init named only REWARD and NORMAL. Any other name gives a warning in the log and no event,
    // not even "not playable".
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "unknown placement"));
}

class AdvertisementTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Advertisement::Network().settings.adSeconds = 2;
    }
    // Each call builds new options whose callback appends to the same list, so several shows in
    // one test leave their results in order.
    ShowOptions Options() {
        ShowOptions options;
        options.resultCallback = [this](ShowResult r) { results.push_back(ShowResultName(r)); };
        return options;
    }
    std::vector<std::string> results;
};

TEST_F(AdvertisementTest, InitialisingLoadsBothPlacements) {
    EXPECT_FALSE(Advertisement::IsReady());
    Advertisement::Initialize("game-3", false);
    EXPECT_TRUE(Advertisement::isInitialized());
    EXPECT_FALSE(Advertisement::testMode());
    // There is no load call here: Initialize alone starts the loads of both placements.
    Run(1.0);
    EXPECT_TRUE(Advertisement::IsReady(Advertisement::VIDEO_PLACEMENT));
    EXPECT_TRUE(Advertisement::IsReady(Advertisement::REWARDED_VIDEO_PLACEMENT));
    EXPECT_FALSE(Advertisement::IsReady("other"));
}

TEST_F(AdvertisementTest, ShowResultsFollowHowTheAdEnded) {
    Advertisement::Initialize("game-3");
    Run(1.0);
    Advertisement::Show(Advertisement::REWARDED_VIDEO_PLACEMENT, Options());
    Run(0.5);
    EXPECT_FALSE(TestAds::PressClose()) << "a rewarded video cannot be skipped";
    // 0.5 and 2.0 seconds together outlast the two-second ad. It has ended by itself before the
    // next Show, and the refused close has not spoiled its "Finished".
    Run(2.0);
    Advertisement::Show(Advertisement::VIDEO_PLACEMENT, Options());
    Run(0.5);
    EXPECT_TRUE(TestAds::PressClose());
    Run(0.2);
    // A placement that does not exist still answers through the callback, so a caller waiting for
    // a result gets one.
    Advertisement::Show("other", Options());
    Run(0.2);
    EXPECT_EQ(results, (std::vector<std::string>{"Finished", "Skipped", "Failed"}));
}

TEST_F(AdvertisementTest, APlacementLoadsAgainAfterItsShow) {
    Advertisement::Initialize("game-3");
    Run(1.0);
    Advertisement::Show(Advertisement::VIDEO_PLACEMENT, Options());
    // A shown placement is used up at once, and three seconds then cover the ad and the new load.
    EXPECT_FALSE(Advertisement::IsReady(Advertisement::VIDEO_PLACEMENT));
    Run(3.0);
    EXPECT_TRUE(Advertisement::IsReady(Advertisement::VIDEO_PLACEMENT));
    ASSERT_EQ(TestAds::Shown().size(), 1u);
    EXPECT_EQ(TestAds::Shown()[0].network, "UnityAds");
    EXPECT_EQ(TestAds::Shown()[0].kind, "video");
}

TEST_F(AdvertisementTest, ShowingANotReadyPlacementFails) {
    Advertisement::Initialize("game-3");
    // No time runs between Initialize and Show, so the load has not finished and the show must end
    // as "Failed".
    Advertisement::Show(Advertisement::VIDEO_PLACEMENT, Options());
    Run(0.2);
    EXPECT_EQ(results, (std::vector<std::string>{"Failed"}));
    EXPECT_FALSE(TestAds::IsShowingFullScreen());
}

}  // namespace
}  // namespace prism
