// The shared ad object as content configures it, and its cross-promotion panel.
#include <gtest/gtest.h>

#include "ads/ad_manager.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "ads/local_ad.hpp"
#include "ads/local_ad_panel.hpp"
#include "ads/video_ads_script.hpp"
#include "ads/vungle_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scenes/templates/ad_manager_template.hpp"

namespace prism {
namespace {

class AdManagerTemplateTest : public ::testing::Test {
protected:
    // The canvas is made first so that it is there for the cross-promotion panel. Ten frames of
    // 0.1 give the parts a second to start and the test networks time to fill.
    void SetUp() override {
        CreateUIObject("Canvas", nullptr).AddComponent<Canvas>();
        ads = &Instantiate(*AdManagerTemplate());
        engine.RunFrames(10, 0.1f);
    }

    template <class T>
    T& Part() {
        // Throws because a function that returns a reference cannot use ASSERT, which needs a void
        // return.
        T* part = ads->GetComponent<T>();
        if (!part) throw std::logic_error("missing part");
        return *part;
    }
    // Presses through the event system, so a button that cannot take the press fails here. ASSERT
    // leaves only this helper; the calling test goes on.
    void Press(GameObject& panel, const char* child) {
        Button& button = *panel.Find(child)->GetComponent<Button>();
        ASSERT_EQ(UIEventSystem::Current().PressButton(button), UIEventSystem::PressResult::Pressed) << child;
    }

    Engine engine;
    GameObject* ads = nullptr;
};

TEST_F(AdManagerTemplateTest, TheContentConfiguresEveryPart) {
    EXPECT_EQ(AdManager::Instance(), &Part<AdManager>());
    EXPECT_FALSE(Part<AdMobScript>().admobConfig.appId.empty());
    EXPECT_EQ(Part<AdMobScript>().presentInterstitialDelaySec, 60);
    EXPECT_FALSE(Part<VungleScript>().Config().rewardVideoAdPlacement.empty());
    EXPECT_FALSE(Part<VideoAdsScript>().androidGameId.empty());
    EXPECT_EQ(Part<InsertTypeAdHub>().normalVideoAdIntervalSec, 120);
    EXPECT_EQ(Part<LocalAd>().localAds.size(), 2u) << "the entries for this edition";
    for (const auto& ad : Part<LocalAd>().localAds)
        EXPECT_NE(SpriteRegistry::Shared().Find(ad.adImage.sprite), nullptr) << "a picture drawn for " << ad.adImage.sprite;
    EXPECT_TRUE(Part<InsertTypeAdHub>().IsVideoLoaded()) << "the test networks filled";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// The close button only closes. Tapping the picture closes too, but also gives the reward and
// opens the address, so the two rounds add up to 2 closes, 1 reward and 1 opened page.
TEST_F(AdManagerTemplateTest, TheCrossPromotionPanelClosesOrOpensThePromotedApp) {
    int closes = 0, rewards = 0;
    LocalAd::onAdClosed.Add(this, [&closes] { ++closes; });
    LocalAd::onAdReward.Add(this, [&rewards] { ++rewards; });
    for (const char* button : {"CloseButton", "Frame/AdImage"}) {
        ASSERT_TRUE(Part<LocalAd>().PlayAd());
        engine.Frame(0.1f);
        LocalAdPanel* panel = FindObjectOfType<LocalAdPanel>();
        ASSERT_NE(panel, nullptr);
        Press(panel->gameObject(), button);
        // The panel is looked for again only after a whole frame, which gives its removal time to
        // take effect.
        engine.Frame(0.1f);
        EXPECT_EQ(FindObjectOfType<LocalAdPanel>(), nullptr) << button;
    }
    // The events belong to the class, not to this test's object, and the handlers refer to local
    // counters. They must be gone before those counters are.
    LocalAd::onAdClosed.Remove(this);
    LocalAd::onAdReward.Remove(this);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(UrlOpener::Opened().size(), 1u) << "the tapped ad's store or web page";
}

}  // namespace
}  // namespace prism
