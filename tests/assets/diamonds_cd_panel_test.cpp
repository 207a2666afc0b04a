/*
 * Runs the timed reward and its panel through simulated time and compares what the store holds
 * with what the panel shows. A shortfall starts the cooldown in the processor, the manager notices
 * its end at one of its periodic checks, and the reward is then stored at once while the panel
 * sends it flying to its counter. Events of the ad hub reach the same cooldown through the open
 * panel and move its end forward. The fixture makes the cooldown manager itself, but a test has to
 * call Open before it uses the helpers that read the panel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "assets/diamonds_cd_panel.hpp"
#include "assets_fixture.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/services/test_ad_settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism::test {
namespace {

using namespace std::chrono_literals;

Text& LocalisedText(GameObject& parent, const char* name) {
    GameObject& o = CreateUIObject(name, &parent);
    auto& text = o.AddComponent<Text>();
    o.AddComponent<Localize>();
    o.AddComponent<LocalizationParamsManager>();
    return text;
}

// The panel's parts as the game's panel has them.
TemplateRef PanelTemplate() {
    // The builder has to fill in the panel's fields by hand, since the tests and the panel reach
    // the parts through them. A new part of the panel needs its object here too.
    return MakeTemplate("DiamondsCDPanel", [](GameObject& o) {
        auto& rt = o.AddComponent<RectTransform>();
        // Anchors at opposite corners with no size of their own stretch the panel over its parent,
        // whatever size that has. The test of the covered canvas depends on it.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        o.AddComponent<Image>().color = {0, 0, 0, 0.7f};
        auto& panel = o.AddComponent<DiamondsCDPanel>();
        panel.diamondHud = &MakeHUD(o, "DiamondsHUD", 250);
        panel.cdText = &LocalisedText(o, "CDText");
        GameObject& tips = CreateUIObject("TipsText", &o);
        panel.tipsText = &tips.AddComponent<Text>();
        // Starts hidden, so a tip that shows in a test was switched on by a running cooldown.
        tips.SetActive(false);
        GameObject& bar = CreateUIObject("LoadingAdProgress", &o);
        panel.loadingAdProgress = &bar.AddComponent<Slider>();
        GameObject& button = CreateUIObject("VideoRewardAdButton", &o);
        button.GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
        button.AddComponent<Image>();
        panel.videoRewardAdButton = &button.AddComponent<Button>();
        panel.videoRewardAdButton->onClick.Add(&panel, &DiamondsCDPanel::OnClickWatchingRewardAD);
        for (int i = 0; i < 3; ++i) {
            GameObject& spawn = CreateUIObject("Spawn" + std::to_string(i), &o);
            // The flights' starting places stand side by side at x = -150, 0 and 150.
            spawn.GetComponent<RectTransform>()->SetAnchoredPosition({-150.0f + 150.0f * float(i), -50});
            panel.spawns[std::size_t(i)] = &spawn;
        }
        // Made active, so that finding it inactive later proves the panel hid it.
        CreateUIObject(DiamondsCDPanel::KETTO_AD_CHILD, &o);
    });
}

// The timed reward's span and the span a watched video leaves, in seconds.
const double REWARD_SPAN = std::chrono::duration<double>(DiamondTimingRewardProcessor::TIMING_REWARD_SPAN).count();
const double VIDEO_SPAN = std::chrono::duration<double>(DiamondsCDPanel::VIDEO_REWARD_SPAN).count();
// The countdown a moment after the reward starts: its whole seconds, truncated.
const std::string FIRST_COUNTDOWN = "Free diamonds in " + std::to_string(int(REWARD_SPAN) - 1) + "s";

class DiamondsCDPanelTest : public AssetsTest {
protected:
    // Made with the fixture, before a test body runs, so that the tests can use Timing() from
    // their first line.
    ItemCDManager& cd = *Instantiate(*CDManagerTemplate()).GetComponent<ItemCDManager>();

    // The ad manager object with the hub, and the first network when asked for.
    InsertTypeAdHub& MakeAds(bool admob = false) {
        // Without a network the hub is enough for tests that raise its events by hand. With admob
        // set, test ads stand behind it and a video can be loaded and played.
        GameObject& o = GameObject::Create("AdManager");
        o.AddComponent<AdManager>();
        if (admob) {
            TestAdSettings settings;
            // The video test's runs are cut to this length: after 2.9 s the ad still plays, after
            // 3.4 s it is over.
            settings.adSeconds = 3;
            TestAds::ApplyToAll(settings);
            o.AddComponent<AdMobScript>().androidConfig = {"app", "unit-interstitial", "unit-banner", "unit-reward",
                                                           "unit-native"};
        }
        InsertTypeAdHub& hub = o.AddComponent<InsertTypeAdHub>();
        Frame();
        return hub;
    }
    DiamondsCDPanel& Open() {
        DiamondsCDPanel* opened = DiamondsCDPanel::StartPanel(*canvas.GetComponent<Canvas>(), *PanelTemplate());
        // Throws because a function that returns a reference cannot use ASSERT, and going on would
        // dereference null.
        if (!opened) throw std::logic_error("no panel");
        panel = opened;
        Frame();
        return *opened;
    }
    // This helper and the three below read through panel, which is null until Open has run.
    DiamondsHUD& PanelHUD() { return *panel->diamondHud; }
    std::string Countdown() { return panel->cdText->text(); }
    bool TipsShown() { return panel->tipsText->gameObject().activeSelf(); }
    float Bar() { return panel->loadingAdProgress->value(); }

    DiamondsCDPanel* panel = nullptr;
};

TEST_F(DiamondsCDPanelTest, AShortfallStartsTheTwoMinuteRewardAndItsEndStoresTwentyOfEach) {
    Hold({3, 1, 3});
    EXPECT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2})) << "short of one yellow";
    EXPECT_TRUE(Timing().Ticking);
    EXPECT_EQ(Timing().EndTicks - Timing().StartTicks, Clock::SecondsToTicks(REWARD_SPAN));
    // Stops 0.2 s short of the end to show that nothing is paid early.
    Run(REWARD_SPAN - 0.2);
    EXPECT_EQ(Stored(), (std::array{3, 1, 3}));
    // The manager looks at the cooldown only once per TimerInterval, so the end may be noticed up
    // to one interval late. The wait allows for that and a little more.
    Run(0.2 + cd.TimerInterval + 0.05);
    EXPECT_EQ(Stored(), (std::array{23, 21, 23}));
    EXPECT_FALSE(Timing().Ticking);
}

TEST_F(DiamondsCDPanelTest, NoShortfallStartsNothing) {
    // Holding exactly the price is enough; only a count below it is a shortfall.
    Hold({2, 2, 2});
    EXPECT_FALSE(DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2}));
    EXPECT_FALSE(Timing().Ticking);
}

TEST_F(DiamondsCDPanelTest, ASecondShortfallKeepsTheEndTheCooldownHad) {
    ASSERT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({1, 0, 0}));
    const int64_t end = Timing().EndTicks;
    Run(30);
    // True here means that a cooldown is running, not that a new one began: the end stays where
    // the first call put it.
    EXPECT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({0, 5, 0}));
    EXPECT_EQ(Timing().EndTicks, end);
    // Comes out 0.3 s after the first end, 30 s before a restarted cooldown would finish. A second
    // reward would make the counts 40.
    Run(REWARD_SPAN - 30 + 0.3);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20})) << "one reward, at the first end";
}

TEST_F(DiamondsCDPanelTest, ThePanelCoversItsCanvasShowsTheStoredCountsAndHidesThePortalAd) {
    Hold({4, 0, 9});
    Run(0.1);
    Open();
    Run(0.2);
    const Rect rect = panel->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(rect, Rect(0, 0, 1280, 720));
    EXPECT_EQ(panel->gameObject().parent(), &canvas);
    EXPECT_EQ(Shown(PanelHUD()), (std::array<std::string, 3>{"4", "0", "9"}));
    EXPECT_FALSE(panel->gameObject().Find("KettoAd")->activeSelf());
    EXPECT_EQ(Countdown(), "") << "nothing to count down";
    EXPECT_FALSE(TipsShown());
}

TEST_F(DiamondsCDPanelTest, TheCountdownShowsTheWholeSecondsLeftTruncated) {
    DiamondTimingRewardProcessor::TryStartTimingReward({1, 1, 1});
    Open();
    Run(0.3);
    EXPECT_TRUE(TipsShown());
    EXPECT_EQ(Countdown(), FIRST_COUNTDOWN);
    // With half a second left and a quarter of it run, 0.25 s remain, which truncates to 0 while
    // the cooldown still ticks.
    Clock::SetFake(Timing().EndTicks - Clock::SecondsToTicks(0.5));
    Run(0.25);
    EXPECT_EQ(Countdown(), "Free diamonds in 0s");
    Clock::SetFake(Timing().StartTicks + Clock::SecondsToTicks(0.1));
    // Called directly because no frame follows the clock change. At 0.1 s after the start 119.9 s
    // are left, shown as 119.
    panel->ProcessorOnTicking(Timing());
    EXPECT_EQ(Countdown(), FIRST_COUNTDOWN) << "0.1 s after the start";
}

TEST_F(DiamondsCDPanelTest, TheRewardFliesIntoTheCountersAndSoundsOnceAfterTheLast) {
    Hold({1, 1, 1});
    DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2});
    Open();
    Run(REWARD_SPAN - 0.1);
    EXPECT_EQ(Flights(PanelHUD()), 0);
    // Stops as soon as the cooldown has ended, when the reward is already stored but its flights
    // have only begun.
    RunUntil([] { return !Timing().Ticking; });
    EXPECT_EQ(Stored(), (std::array{21, 21, 21})) << "stored as the cooldown ends";
    EXPECT_EQ(Flights(PanelHUD()), 3);
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Countdown(), "No rewards right now");
    EXPECT_EQ(Shown(PanelHUD()), (std::array<std::string, 3>{"1", "1", "1"})) << "the counter waits for the flights";
    // The two runs close in on the landing, 0.04 s before it and 0.06 s after it, so the sound is
    // tied to the landing and not to the start of the flight.
    Run(DiamondsCDPanel::REWARD_FLIGHT_SECONDS - 0.04);
    EXPECT_EQ(audio.CountPlayed(HUD_CLIP), 0);
    Run(0.1);
    EXPECT_EQ(Flights(PanelHUD()), 0);
    EXPECT_EQ(audio.CountPlayed(HUD_CLIP), 1);
    Run(DiamondsHUD::TEXT_ANIMATION_SECONDS + 0.02);
    EXPECT_EQ(Shown(PanelHUD()), (std::array<std::string, 3>{"21", "21", "21"}));
    EXPECT_EQ(audio.CountPlayed(HUD_CLIP), 1);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the panel stays open";
}

TEST_F(DiamondsCDPanelTest, AColourRewardingNothingMakesNoFlight) {
    // Flights are made per colour with something to give, so 10, 0 and 5 make two, and the one
    // sound still comes after the last of them.
    Timing().diamondsReward = {10, 0, 5};
    DiamondTimingRewardProcessor::TryStartTimingReward({1, 1, 1});
    Open();
    Run(REWARD_SPAN + 0.2);
    EXPECT_EQ(Flights(PanelHUD()), 2);
    EXPECT_EQ(PanelHUD().gameObject().Find("FlyingDiamond1"), nullptr);
    Run(DiamondsCDPanel::REWARD_FLIGHT_SECONDS + 0.2);
    EXPECT_EQ(Shown(PanelHUD()), (std::array<std::string, 3>{"10", "0", "5"}));
    EXPECT_EQ(Stored(), (std::array{10, 0, 5}));
    EXPECT_EQ(audio.CountPlayed(HUD_CLIP), 1);
}

TEST_F(DiamondsCDPanelTest, AVideoWatchedThirtySecondsInEndsTheCooldownAtTheNextCheck) {
    InsertTypeAdHub& hub = MakeAds();
    DiamondTimingRewardProcessor::TryStartTimingReward({1, 1, 1});
    Open();
    Run(30);
    // The new end is counted from the cooldown's start and not from the moment of watching. Thirty
    // seconds in, it already lies in the past, so the next check pays the reward.
    hub.onVideoAdRewarded.Raise(hub, nullptr);
    EXPECT_EQ(Timing().EndTicks, Timing().StartTicks + Clock::SecondsToTicks(VIDEO_SPAN));
    EXPECT_EQ(Bar(), 1);
    Run(0.25);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    EXPECT_FALSE(Timing().Ticking);
}

TEST_F(DiamondsCDPanelTest, AVideoWatchedWithNoCooldownRewardsAboutTwoSecondsLater) {
    InsertTypeAdHub& hub = MakeAds();
    Open();
    // With nothing running there is no end to move, so the panel starts a cooldown as long as the
    // video's span.
    hub.onVideoAdRewarded.Raise(hub, nullptr);
    EXPECT_TRUE(Timing().Ticking);
    Run(VIDEO_SPAN - 0.2);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
    Run(0.2 + cd.TimerInterval + 0.05);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(DiamondsCDPanelTest, TheBusyBarCyclesUntilAVideoIsReady) {
    InsertTypeAdHub& hub = MakeAds();
    Open();
    EXPECT_EQ(Bar(), 1) << "the first step starts the bar over";
    Frame();
    Frame();
    EXPECT_NEAR(Bar(), 0.98f, 1e-5);
    Run(1.9);
    // Nearly two seconds on, the bar has still not run empty: it goes down and starts over for as
    // long as no video is ready.
    EXPECT_GE(Bar(), 0.03f);
    hub.onVideoAdReadyToPlay.Raise(hub, nullptr);
    EXPECT_EQ(Bar(), 0);
    // A negative timer marks the cycle as stopped. The bar has to stay at 0 through the next half
    // second as well.
    EXPECT_LT(panel->videoAdProgressTimer, 0);
    Run(0.5);
    EXPECT_EQ(Bar(), 0);
}

TEST_F(DiamondsCDPanelTest, NeitherAClosedNorADestroyedPanelHearsAnyEvent) {
    InsertTypeAdHub& hub = MakeAds();
    for (bool close : {true, false}) {
        Open();
        // Exactly one listener in the second round as well, so the first round's panel left none
        // behind.
        EXPECT_EQ(Timing().onTicking.Count(), 1u);
        EXPECT_EQ(hub.onVideoAdRewarded.Count(), 1u);
        if (close)
            panel->ClosePanel();
        else
            Destroy(panel->gameObject());
        // Gives the removal its frame before the listeners are counted.
        Frame();
        EXPECT_EQ(Timing().onTicking.Count(), 0u);
        EXPECT_EQ(Timing().onTickFinished.Count(), 0u);
        EXPECT_EQ(hub.onVideoAdRewarded.Count(), 0u);
        EXPECT_EQ(hub.onVideoAdReadyToPlay.Count(), 0u);
        EXPECT_EQ(hub.onVideoAdClosed.Count(), 0u);
    }
    // A panel still listening would start a cooldown here, as the test without a cooldown shows,
    // and a dangling listener could end in a logged exception.
    hub.onVideoAdRewarded.Raise(hub, nullptr);
    EXPECT_FALSE(Timing().Ticking);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST_F(DiamondsCDPanelTest, TheVideoButtonPlaysARewardedTestVideoThatCutsTheWait) {
    InsertTypeAdHub& hub = MakeAds(true);
    Run(1);
    AdMobScript& admob = *AdManager::GetAdComponent<AdMobScript>();
    // Put up first so that there is a banner for the opening panel to close.
    AdManagerExtensionAdMob::ShowAdmobBanner(AdManager::Instance());
    Run(1);
    ASSERT_TRUE(hub.IsVideoLoaded());
    DiamondTimingRewardProcessor::TryStartTimingReward({1, 1, 1});
    Open();
    EXPECT_EQ(admob.bannerView, nullptr) << "the panel closes the banner";
    EXPECT_TRUE(panel->IsVideoAdReady());
    EXPECT_EQ(Bar(), 0);
    // By now the video's span, counted from the start, has long passed, so the reward is due as
    // soon as the video ends.
    Run(10);
    ASSERT_EQ(UIEventSystem::Current().PressButton(*panel->videoRewardAdButton), UIEventSystem::PressResult::Pressed);
    EXPECT_TRUE(TestAds::IsShowingFullScreen());
    Run(2.9);
    EXPECT_TRUE(Timing().Ticking) << "still watching";
    Run(0.5);
    EXPECT_FALSE(TestAds::IsShowingFullScreen());
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    EXPECT_EQ(Countdown(), "No rewards right now");
}

}  // namespace
}  // namespace prism::test
