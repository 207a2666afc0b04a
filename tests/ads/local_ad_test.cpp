// The game's own cross-promotion ads: filtering, picking, the panel and its
// close and tap events.
#include "ads/ad_manager_extension_local_ad.hpp"
#include "ads_fixture.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {
namespace {

using Platform = LocalAdEntry::Platform;
using Strings = std::vector<std::string>;

// Records the static close and reward events in the order they are raised, while the tests act on
// a LocalAd whose list of ads they choose.
class LocalAdTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AndroidBridge::SetPackageName("com.pemrik.prismrun");
        LocalAd::onAdClosed.Add(this, [this] { heard.push_back("closed"); });
        LocalAd::onAdReward.Add(this, [this] { heard.push_back("reward"); });
    }
    void TearDown() override {
        // The events are static and outlive the test, so handlers that hold this fixture must be
        // removed before it goes away.
        LocalAd::onAdClosed.Remove(this);
        LocalAd::onAdReward.Remove(this);
    }

    // A manager with only cross-promotion ads.
    LocalAd& MakeLocalAd(std::vector<LocalAdEntry> ads) {
        // The fixture's own LocalAd is left out because it would have run its first frame with the
        // default ad. The one added below gets its list before its first frame.
        MakeManager({.admob = false, .vungle = false, .videoAds = false, .hub = false, .localAd = false});
        localAd = &manager->gameObject().AddComponent<LocalAd>();
        localAd->adPanelTemplate = PanelTemplate();
        localAd->localAds = std::move(ads);
        // Runs the first frame, in which the list is filtered by platform, so tests see the
        // filtered list from here on.
        Run(0.1);
        return *localAd;
    }
    LocalAdPanel* Panel() { return FindObjectOfType<LocalAdPanel>(); }
    // Goes through the UI event system and not straight to the handler, so the wiring in
    // PanelTemplate is tested too. A panel must be open. A failed ASSERT leaves just this helper
    // and the test goes on.
    void Press(const char* child) {
        Button& button = *Panel()->gameObject().Find(child)->GetComponent<Button>();
        ASSERT_EQ(UIEventSystem::Current().PressButton(button), UIEventSystem::PressResult::Pressed) << child;
    }

    Strings heard;
};

TEST_F(LocalAdTest, OnlyAdsForThisEditionAreKept) {
    // One matching platform is enough: the third ad also names iOS and is still kept, while the
    // one for Google Play alone is dropped.
    LocalAd& ads = MakeLocalAd({Entry("com.example.one", "", {Platform::Android}),
                                Entry("com.example.two", "", {Platform::GooglePlay}),
                                Entry("com.example.three", "", {Platform::iOS, Platform::GamePemrik})});
    ASSERT_EQ(ads.localAds.size(), 2u);
    EXPECT_EQ(ads.localAds[0].androidPkgId, "com.example.one");
    EXPECT_EQ(ads.localAds[1].androidPkgId, "com.example.three");
    // Holds one flag for each ad that was kept, at the same index, so it has two entries and not
    // three.
    EXPECT_EQ(ads.presented, (std::vector<bool>{false, false}));
}

TEST_F(LocalAdTest, ANewEntrySupportsOnlyIOS) {
    // This default is why the tests that need a visible ad name a platform explicitly.
    const LocalAdEntry entry;
    EXPECT_TRUE(entry.IsSupportPlatform(Platform::iOS));
    EXPECT_FALSE(entry.IsSupportPlatform(Platform::Android));
}

TEST_F(LocalAdTest, EachAdIsShownOncePerRun) {
    LocalAd& ads = MakeLocalAd({Entry("com.example.one", "", {Platform::Android}),
                                Entry("com.example.two", "", {Platform::Android})});
    Strings shown;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ads.PlayAd()) << i;
        shown.push_back(Panel()->adEntry->androidPkgId);
        Panel()->OnClickClose();
        // Lets the closed panel go away, so that Panel finds the new one in the next round.
        Run(0.1);
    }
    // The order of picking is left open; what matters is that the second pick is not the first ad
    // again.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(ads.PlayAd());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LocalAdTest, SuppressedAdsStopOnlyTheCancellableShow) {
    LocalAd& ads = MakeLocalAd({Entry("com.example.one", "", {Platform::Android})});
    AdManager::SetIsNoAdVersion(true);
    EXPECT_FALSE(ads.PlayAd(true));
    EXPECT_FALSE(AdManagerExtensionLocalAd::ShowLocalAd(manager));
    // A refused show leaves the ad unmarked, which is why the uncancellable call below can still
    // show it.
    EXPECT_EQ(ads.presented, (std::vector<bool>{false}));
    EXPECT_TRUE(ads.PlayAd(false));
}

TEST_F(LocalAdTest, ThePanelShowsThePictureOnTheScenesCanvasWithItsAspectKept) {
    MakeLocalAd({Entry("com.example.one", "", {Platform::Android})});
    ASSERT_TRUE(localAd->PlayAd());
    UIEventSystem::Current();  // lays the canvases out every frame
    Run(0.1);
    LocalAdPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().parent()->name, "Canvas");
    Image& image = panel->adImageView.Require();
    EXPECT_EQ(image.sprite, "ads/com.example.one");
    const Rect r = image.gameObject().GetComponent<RectTransform>()->screenRect();
    // The picture is 200 by 100, so at a width of 1280 its height must be 640 to keep the aspect
    // of 2.
    EXPECT_NEAR(r.width / r.height, 2.0, 1e-3) << "a 200x100 picture";
    EXPECT_NEAR(r.width, 1280, 1e-3) << "as wide as the panel";
    // The picture does not fill the panel's height, so this checks that it sits in the middle.
    EXPECT_NEAR(r.center().y, 360, 1e-3);
}

TEST_F(LocalAdTest, TheCloseButtonRaisesOnlyTheClose) {
    MakeLocalAd({Entry("com.example.one", "https://one.example", {Platform::Android})});
    ASSERT_TRUE(localAd->PlayAd());
    Run(0.1);
    Press("CloseButton");
    // The panel can still be found here, because it is removed when the next frame runs.
    Panel()->OnClickClose();  // a second press in the same frame counts once
    Run(0.1);
    EXPECT_EQ(heard, (Strings{"closed"}));
    EXPECT_EQ(Panel(), nullptr);
    // The ad has a URL, so an empty list shows that closing does not open it.
    EXPECT_TRUE(UrlOpener::Opened().empty());
}

TEST_F(LocalAdTest, TappingTheAdRewardsClosesAndOpensTheStorePageRatherThanTheUrl) {
    MakeLocalAd({Entry("com.example.one", "https://one.example", {Platform::Android})});
    ASSERT_TRUE(localAd->PlayAd());
    Run(0.1);
    Strings order;
    // Looks at the opened pages at the moment of the close: "closed" means none was open yet,
    // "late" that the page came first. It is registered under the address of order and removed
    // below, before that local ends.
    LocalAd::onAdClosed.Add(&order, [&order] { order.push_back(UrlOpener::Opened().empty() ? "closed" : "late"); });
    Press("AdImage");
    LocalAd::onAdClosed.Remove(&order);
    EXPECT_EQ(heard, (Strings{"reward", "closed"}));
    EXPECT_EQ(order, (Strings{"closed"})) << "the panel closes before the page opens";
    // The entry has both a package and a URL, and the page built from the package wins.
    EXPECT_EQ(UrlOpener::Opened(),
              (Strings{"https://play.google.com/store/apps/details?id=com.example.one"}));
}

TEST_F(LocalAdTest, TappingAnAdWithOnlyAUrlOpensIt) {
    MakeLocalAd({Entry("", "https://two.example", {Platform::Android})});
    ASSERT_TRUE(localAd->PlayAd());
    Run(0.1);
    Press("AdImage");
    EXPECT_EQ(UrlOpener::Opened(), (Strings{"https://two.example"}));
}

TEST_F(LocalAdTest, APanelWithoutAnAdOnlyLogs) {
    MakeLocalAd({});
    // Puts a panel on the canvas without going through PlayAd, so no ad entry has been given to
    // it.
    GameObject& o = Instantiate(*PanelTemplate(), &FindObjectOfType<Canvas>()->gameObject());
    o.GetComponent<LocalAdPanel>()->OnClickPanel();
    EXPECT_TRUE(Log::Contains("No URL Ad"));
    // Without an ad, a tap neither rewards nor closes.
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalAdTest, NothingToShowOnASceneWithoutACanvas) {
    MakeLocalAd({Entry("com.example.one", "", {Platform::Android})});
    DestroyImmediate(FindObjectOfType<Canvas>()->gameObject());
    EXPECT_FALSE(localAd->PlayAd());
    // The missing canvas is noticed before an ad is marked, so the ad can still be shown later.
    EXPECT_EQ(localAd->presented, (std::vector<bool>{false})) << "no side effects";
}

TEST_F(LocalAdTest, ABrokenTemplateFailsAndStillUsesUpTheAd) {
    MakeLocalAd({Entry("com.example.one", "", {Platform::Android}), Entry("com.example.two", "", {Platform::Android})});
    TemplateRef good = localAd->adPanelTemplate;
    // This template has no LocalAdPanel, so the failure comes after an ad has been picked and the
    // object made.
    localAd->adPanelTemplate = MakeTemplate("Broken", [](GameObject& o) { o.AddComponent<RectTransform>(); });
    EXPECT_FALSE(localAd->PlayAd());
    // The broken object is gone after the next frames, so time must run before the children are
    // counted.
    Run(0.1);
    EXPECT_EQ(FindObjectOfType<Canvas>()->gameObject().childCount(), 0u) << "the broken panel was removed";
    localAd->adPanelTemplate = good;
    EXPECT_TRUE(localAd->PlayAd());
    // Of the two ads, one went to the broken panel and one to the good one, so a third call finds
    // nothing.
    EXPECT_FALSE(localAd->PlayAd()) << "the ad picked for the broken panel stays marked";
}

TEST_F(LocalAdTest, AnAdCanBePlayedBeforeTheFirstFrame) {
    MakeManager({.admob = false, .vungle = false, .videoAds = false, .hub = false, .localAd = false});
    LocalAd& ads = manager->gameObject().AddComponent<LocalAd>();
    ads.adPanelTemplate = PanelTemplate();
    ads.localAds = {Entry("com.example.one", "", {Platform::GooglePlay}), Entry("com.example.two", "", {Platform::Android})};
    // No frame has run since the component was added, so PlayAd has to filter the list itself;
    // otherwise the Google Play ad could be picked.
    EXPECT_TRUE(ads.PlayAd());
    EXPECT_EQ(Panel()->adEntry->androidPkgId, "com.example.two") << "filtered first";
}

}  // namespace
}  // namespace prism
