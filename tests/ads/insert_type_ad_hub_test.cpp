// The interstitial and video hub: random order with fall-back, the normal
// video interval, the cross-promotion fall-back and the re-published events.
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads_fixture.hpp"
#include "platform/services/reward_based_video_ad.hpp"
#include "platform/services/vungle.hpp"

namespace prism {
namespace {

using Strings = std::vector<std::string>;

// Tests call Listen after MakeManager, because the hub does not exist before it, then play an ad,
// let time run and compare Take with the expected sequence.
class InsertTypeAdHubTest : public AdsTest {
protected:
    // Records every hub event as "event sender".
    void Listen() {
        // The six events share one signature, so one array and one handler can serve them; the
        // text beside each event becomes the first word of its record.
        const std::pair<InsertTypeAdHub::OnVideoAdStarted*, const char*> events[] = {
            {&hub->onInsertTypeAdShown, "shown"},     {&hub->onInsertTypeAdClosed, "closed"},
            {&hub->onVideoAdReadyToPlay, "ready"},    {&hub->onVideoAdRewarded, "rewarded"},
            {&hub->onVideoAdClosed, "videoClosed"},   {&hub->onVideoAdStarted, "started"},
        };
        // Each handler holds its own copy of the name, since it outlives this loop.
        for (auto [event, name] : events)
            event->Add(this, [this, name = std::string(name)](InsertTypeAdHub& sender, const void* adSender) {
                // The first argument is the hub itself; the second tells where the signal came
                // from and is what Label turns into a word.
                EXPECT_EQ(&sender, hub);
                heard.push_back(name + " " + Label(adSender));
            });
    }
    // Matches by address. The rewarded video singleton gets its own label, "sdk", because its
    // signals carry that object as sender while interstitial signals carry the AdMob adapter.
    std::string Label(const void* p) const {
        if (p == hub) return "hub";
        if (p == admob) return "admob";
        if (p == &RewardBasedVideoAd::Instance()) return "sdk";
        if (p == vungle) return "vungle";
        if (p == videoAds) return "videoAds";
        if (p == localAd) return "localAd";
        return p ? "?" : "null";
    }
    // Swapping empties the record, so the next Take returns just what was heard since this one.
    Strings Take() {
        Strings out;
        out.swap(heard);
        return out;
    }
    Strings heard;
};

TEST_F(InsertTypeAdHubTest, TheRandomStartIndexPicksTheFirstNetworkToTryAndFallsBackInOrder) {
    struct Case {
        bool vungle;
        int start;
        const char* shown;
    };
    // Attempt order: 0 first network, 1 third network, 2 second network.
    const Case cases[] = {
        {true, 0, "AdMob rewardedVideo"},
        {true, 1, "UnityAds rewardedVideo"},
        {true, 2, "Vungle video"},
        {false, 2, "AdMob rewardedVideo"},  // the second network has no adapter: 2, then 0
    };
    for (const auto& c : cases) {
        // Each case gets a new manager, and the old one is destroyed at the end of the loop, so a
        // single hub is subscribed to the networks at a time.
        StartNextCase();
        MakeManager({.vungle = c.vungle});
        // Seeding comes right before the play, so that the hub's first draw is the wanted start
        // index and nothing in MakeManager can use it up.
        Random::InitState(SeedForStartIndex(c.start));
        EXPECT_TRUE(hub->PlayRewardAdVideo()) << c.start;
        EXPECT_EQ(ShownNetworks(), (Strings{c.shown})) << c.start << " vungle " << c.vungle;
        DestroyImmediate(manager->gameObject());
    }
}

TEST_F(InsertTypeAdHubTest, OnlyTheFirstNetworkAbleFromStartTwoTriesTwoThenZero) {
    // AdMob alone can show here: Unity Ads does not fill and the Vungle adapter is left out.
    // Starting at 2, the hub finds no adapter and wraps round to 0.
    FillOnly(TestAds::NetworkId::AdMob);
    MakeManager({.vungle = false});
    Random::InitState(SeedForStartIndex(2));
    EXPECT_TRUE(hub->PlayRandomVideoAd(false));
    EXPECT_EQ(ShownNetworks(), (Strings{"AdMob rewardedVideo"})) << "the first network plays its rewarded unit";
}

TEST_F(InsertTypeAdHubTest, NoNetworkAbleMeansFalseAndNoEvents) {
    FillOnly(TestAds::NetworkId::Vungle);
    // FillOnly has switched the other two off, so now no network fills. The Vungle adapter is left
    // out as well, because its attempts count as shown even without an ad.
    SetFill(TestAds::NetworkId::Vungle, false);
    MakeManager({.vungle = false});
    Listen();
    EXPECT_FALSE(hub->PlayRandomVideoAd(true));
    // Gives late signals time to arrive before the record is checked for being empty.
    Run(1.0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InsertTypeAdHubTest, NormalVideosKeepTheirIntervalUnlessAskedNotTo) {
    FillOnly(TestAds::NetworkId::UnityAds);
    MakeManager({.vungle = false});
    hub->normalVideoAdIntervalSec = 120;
    // Later times are set from this value rather than from the current clock, so the limits of 119
    // and 120 seconds are exact.
    const int64_t start = Clock::LocalNowTicks();
    EXPECT_TRUE(hub->PlayNormalAdVideo()) << "the first is never held back";
    EXPECT_EQ(hub->lastPresentVideoAdTicks, start);
    Run(3.0);
    // One second short of the interval is refused. The refusal must not move
    // lastPresentVideoAdTicks, or the try at 120 seconds would be refused too.
    Clock::SetFake(start + Clock::SecondsToTicks(119));
    EXPECT_FALSE(hub->PlayNormalAdVideo());
    // Exactly 120 seconds is enough, so the limit itself is allowed.
    Clock::SetFake(start + Clock::SecondsToTicks(120));
    EXPECT_TRUE(hub->PlayNormalAdVideo());
    Run(3.0);
    EXPECT_TRUE(hub->PlayNormalAdVideo(false, true)) << "the interval ignored";
    // Three accepted plays give three entries; the one held back at 119 seconds left none.
    EXPECT_EQ(Count(ShownNetworks(), "UnityAds video"), 3);
}

TEST_F(InsertTypeAdHubTest, SuppressedAdsStopNormalVideosButNotRewardedOnes) {
    MakeManager();
    AdManager::SetIsNoAdVersion(true);
    EXPECT_FALSE(hub->PlayNormalAdVideo());
    EXPECT_TRUE(TestAds::Shown().empty()) << "refused before trying";
    // No seed is needed, since every network fills and any start index finds a rewarded video.
    EXPECT_TRUE(hub->PlayRewardAdVideo());
    Run(3.0);
    EXPECT_FALSE(hub->PlayNormalAdVideo(true, false)) << "past the hub's check, each attempt still keeps the flag";
}

TEST_F(InsertTypeAdHubTest, WithoutANetworkVideoTheCrossPromotionAdShowsAndTheBannerCloses) {
    FillOnly(TestAds::NetworkId::AdMob);
    MakeManager({.vungle = false});
    AdManagerExtensionAdMob::ShowAdmobBanner(manager);
    Run(1.0);
    // Proves that a banner is open, so that the null check after the play really means it was
    // closed.
    ASSERT_NE(admob->bannerView, nullptr);
    AdMobScript::rewardBasedVideo().Show();  // uses up the only rewarded video
    Run(3.0);
    // Listening starts after the spent video has ended, so its own events do not reach the record.
    Listen();
    EXPECT_TRUE(hub->PlayNormalAdVideo());
    EXPECT_NE(FindObjectOfType<LocalAdPanel>(), nullptr);
    EXPECT_EQ(admob->bannerView, nullptr);
    // A cross-promotion ad also starts the interval, just as a network video does.
    EXPECT_EQ(hub->lastPresentVideoAdTicks, Clock::LocalNowTicks());
    EXPECT_TRUE(Take().empty()) << "a cross-promotion ad is no video start";
    EXPECT_FALSE(hub->PlayNormalAdVideo(false)) << "each cross-promotion ad once per run";
}

TEST_F(InsertTypeAdHubTest, EveryNetworksCloseRaisesBothClosedEvents) {
    struct Case {
        TestAds::NetworkId network;
        int start;  // its attempt comes first
        Strings events;
    };
    // The hub sends "started" and "shown" itself, in that order. The reward and the closes keep
    // the network's sender, with the reward first, then the video close, then the general close.
    const Case cases[] = {
        {TestAds::NetworkId::AdMob, 0,
         {"started hub", "shown hub", "rewarded sdk", "videoClosed sdk", "closed sdk"}},
        {TestAds::NetworkId::Vungle, 2,
         {"started hub", "shown hub", "rewarded vungle", "videoClosed vungle", "closed vungle"}},
        {TestAds::NetworkId::UnityAds, 1,
         {"started hub", "shown hub", "rewarded videoAds", "videoClosed videoAds", "closed videoAds"}},
    };
    for (const auto& c : cases) {
        StartNextCase();
        FillOnly(c.network);
        MakeManager();
        Listen();
        // The start index puts the tested network first. Without it a run could begin with Vungle,
        // whose attempts count as shown even when it has no ad.
        Random::InitState(SeedForStartIndex(c.start));
        EXPECT_TRUE(hub->PlayRewardAdVideo());
        Run(3.0);
        Strings events = Take();
        // Readiness depends on when networks load their next ad, so those records are dropped and
        // the rest keep their order.
        std::erase_if(events, [](const std::string& e) { return e.starts_with("ready"); });
        EXPECT_EQ(events, c.events) << TestAds::Network(c.network).name();
        DestroyImmediate(manager->gameObject());
    }
}

TEST_F(InsertTypeAdHubTest, ACompletedSecondNetworkVideoWithoutRewardSubscribersStillRaisesBothClosedEvents) {
    // With the other two networks empty, any start index ends at Vungle, so no seed is needed.
    FillOnly(TestAds::NetworkId::Vungle);
    MakeManager();
    Strings closes;
    // Subscribes to the two closes by hand, because Listen would also subscribe to the reward
    // event and so remove the condition under test.
    hub->onVideoAdClosed.Add(this, [&closes](InsertTypeAdHub&, const void*) { closes.push_back("video"); });
    hub->onInsertTypeAdClosed.Add(this, [&closes](InsertTypeAdHub&, const void*) { closes.push_back("insert"); });
    EXPECT_TRUE(hub->PlayRewardAdVideo());
    Run(3.0);
    EXPECT_EQ(closes, (Strings{"video", "insert"}));
}

TEST_F(InsertTypeAdHubTest, ThirdNetworkResultsLogTheirLinesAndCloseWithoutRewardUnlessFinished) {
    FillOnly(TestAds::NetworkId::UnityAds);
    MakeManager({.vungle = false});
    Listen();
    EXPECT_TRUE(hub->PlayNormalAdVideo());
    // Half a second into a 2-second ad, closing it counts as a skip, which the expected list shows
    // by having no "rewarded" record.
    Run(0.5);
    ASSERT_TRUE(TestAds::PressClose());
    Run(0.2);
    // The text is compared as the code logs it, spelling included.
    EXPECT_TRUE(Log::Contains("Ad skipped. Son, I am dissapointed in you"));
    EXPECT_EQ(Take(), (Strings{"started hub", "shown hub", "videoClosed videoAds", "closed videoAds"}));
    EXPECT_TRUE(hub->PlayRewardAdVideo());
    // This time the ad runs past its 2 seconds, so it finishes and the reward is raised.
    Run(3.0);
    EXPECT_TRUE(Log::Contains("Ad Finished. Rewarding player..."));
    // Counts one kind of record instead of comparing the whole list, so other signals do not
    // matter here.
    EXPECT_EQ(Count(Take(), "rewarded videoAds"), 1);
}

TEST_F(InsertTypeAdHubTest, FirstNetworkSignalsAreRepublished) {
    FillOnly(TestAds::NetworkId::AdMob);
    MakeManager();
    Listen();
    // The first load happened in MakeManager before Listen, so a new request is needed for a
    // readiness signal to be recorded.
    admob->RequestRewardBasedVideo();
    Run(1.0);
    EXPECT_EQ(Take(), (Strings{"ready sdk"}));
    ASSERT_TRUE(AdManagerExtensionAdMob::ShowAdmobInterstitialAd(manager));
    Run(3.0);
    // An interstitial raises just the general events, with the adapter as sender; the video events
    // stay silent.
    EXPECT_EQ(Take(), (Strings{"shown admob", "closed admob"}));
}

TEST_F(InsertTypeAdHubTest, SecondNetworkReadinessIsRepublishedOnlyWhenPlayable) {
    FillOnly(TestAds::NetworkId::Vungle);
    // A reference to the live settings, changed before MakeManager because the first two loads
    // happen there.
    TestAdSettings& settings = Vungle::Network().settings;
    settings.fill = TestAdSettings::Fill::EveryNth;  // "REWARD" fails, "NORMAL" fills, then every other try
    settings.retrySeconds = 1;
    MakeManager();
    ASSERT_FALSE(vungle->IsAdPlayable("REWARD"));
    Listen();
    Run(3.0);  // "REWARD" is tried again at 1.5 s (fails) and at 3 s (fills)
    EXPECT_TRUE(vungle->IsAdPlayable("REWARD"));
    // Tries 1 and 3 fail, tries 2 and 4 fill. Try 2 came before Listen and try 3 left nothing
    // playable, so try 4 gives the single record.
    EXPECT_EQ(Take(), (Strings{"ready vungle"}));
}

TEST_F(InsertTypeAdHubTest, ASubscriberErrorIsLoggedAndDoesNotStopTheOtherEvent) {
    MakeManager();
    // The hub raises "started" before "shown", so this error comes first and would block the
    // second event if it were not caught.
    hub->onVideoAdStarted.Add(this, [](InsertTypeAdHub&, const void*) { throw std::runtime_error("listener broke"); });
    bool shown = false;
    hub->onInsertTypeAdShown.Add(this, [&shown](InsertTypeAdHub&, const void*) { shown = true; });
    EXPECT_TRUE(hub->PlayRewardAdVideo());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "listener broke"));
}

TEST_F(InsertTypeAdHubTest, VideoReadinessCountsNetworksButNotCrossPromotion) {
    TestAds::ApplyToAll(TestAdSettings::NotFilling());
    MakeManager();
    EXPECT_FALSE(hub->IsVideoLoaded());
    // The cross-promotion ad is available at the very moment IsVideoLoaded returns false, which
    // shows that it is not counted.
    EXPECT_TRUE(localAd->HasLocalAd());
    SetFill(TestAds::NetworkId::AdMob, true);
    // A changed fill matters to later loads, so a new request and some time are needed before the
    // video is ready.
    admob->RequestRewardBasedVideo();
    Run(1.0);
    EXPECT_TRUE(hub->IsVideoLoaded());
}

TEST_F(InsertTypeAdHubTest, ADestroyedHubHearsNothingMore) {
    MakeManager();
    // The single subscriber is the hub's. Checking it first shows that the zeros below come from
    // the hub letting go.
    EXPECT_EQ(LocalAd::onAdClosed.Count(), 1u);
    EXPECT_EQ(Vungle::onAdFinishedEvent().Count(), 1u);
    // Destroys the hub component alone; the adapters stay alive, so their events can still be
    // read. Several of these events are static and would otherwise keep a handler to a dead hub.
    DestroyImmediate(*hub);
    EXPECT_EQ(LocalAd::onAdClosed.Count(), 0u);
    EXPECT_EQ(LocalAd::onAdReward.Count(), 0u);
    EXPECT_EQ(Vungle::onAdFinishedEvent().Count(), 0u);
    EXPECT_EQ(Vungle::adPlayableEvent().Count(), 0u);
    EXPECT_EQ(AdMobScript::rewardBasedVideo().OnAdClosed.Count(), 0u);
    EXPECT_EQ(admob->onAdmobInterstitialClosed.Count(), 0u);
}

}  // namespace
}  // namespace prism
