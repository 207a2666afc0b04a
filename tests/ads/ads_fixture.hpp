/*
 * Sets up an ad scene whose networks, clock and panel are under the test's control, so that ad
 * behaviour can be checked without real SDKs. SetUp fixes the time and the network settings before
 * an adapter exists. A test then changes fills if it needs to and calls MakeManager, which puts
 * the wanted parts on one object and runs a second of frames. After that the test drives the parts
 * through the fixture's pointers and compares the recorded list of shown ads with what it expects.
 */
#pragma once
// A running engine (services_fixture.hpp) with a scene canvas, a fake clock
// at new year 2024, test ad networks with 2-second ads and an ad manager
// object carrying the adapters, the hub and the cross-promotion ads the test
// asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "ads/local_ad.hpp"
#include "ads/local_ad_panel.hpp"
#include "ads/video_ads_script.hpp"
#include "ads/vungle_script.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/test_ad_banner.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services_fixture.hpp"

namespace prism {

// 2024-01-01 00:00 UTC.
inline constexpr int64_t NEW_YEAR_2024 = 638396640000000000;

// Parts default to present, so a test names just what it leaves out: {.vungle = false} still gives
// the other four.
struct AdParts {
    bool admob = true;
    bool vungle = true;
    bool videoAds = true;
    bool hub = true;
    bool localAd = true;
};

class AdsTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Clock::SetFake(NEW_YEAR_2024);
        TestAdSettings settings;
        // With 2-second ads, a test that calls Run(3.0) after a show sees the ad through to its
        // end and its close events.
        settings.adSeconds = 2;
        TestAds::ApplyToAll(settings);
        // Cross-promotion panels are placed under this canvas; LocalAd::PlayAd returns false in a
        // scene without one.
        CreateUIObject("Canvas", nullptr).AddComponent<Canvas>();
    }

    static void SetFill(TestAds::NetworkId id, bool fills) {
        TestAds::Network(id).settings.fill = fills ? TestAdSettings::Fill::Always : TestAdSettings::Fill::Never;
    }
    // Sets the fill of all three networks, so earlier SetFill calls are overwritten. Call it
    // before MakeManager if the first loads are to see it.
    static void FillOnly(TestAds::NetworkId id) {
        for (auto n : {TestAds::NetworkId::AdMob, TestAds::NetworkId::Vungle, TestAds::NetworkId::UnityAds})
            SetFill(n, n == id);
    }

    // Builds the manager object, runs its first frame and lets the networks load.
    AdManager& MakeManager(AdParts parts = {}) {
        // Ids and templates are assigned after AddComponent but before Run, so they are in place
        // when the first frame runs. A pointer is written just for a part that is added.
        GameObject& o = GameObject::Create("AdManager");
        manager = &o.AddComponent<AdManager>();
        if (parts.admob) {
            admob = &o.AddComponent<AdMobScript>();
            admob->androidConfig = {"admob-app", "unit-interstitial", "unit-banner", "unit-reward", "unit-native"};
        }
        if (parts.vungle) {
            vungle = &o.AddComponent<VungleScript>();
            vungle->androidConfig = {"vungle-app", "REWARD", "NORMAL"};
        }
        if (parts.videoAds) {
            videoAds = &o.AddComponent<VideoAdsScript>();
            videoAds->androidGameId = "game-3";
        }
        if (parts.hub) hub = &o.AddComponent<InsertTypeAdHub>();
        if (parts.localAd) {
            localAd = &o.AddComponent<LocalAd>();
            localAd->adPanelTemplate = PanelTemplate();
            localAd->localAds = {Entry("com.example.one", "https://one.example", {LocalAdEntry::Platform::Android})};
        }
        Run(1.0);
        return *manager;
    }

    // A panel with its picture and two buttons, as the game's template has.
    static TemplateRef PanelTemplate() {
        return MakeTemplate("Panel", [](GameObject& o) {
            auto& rt = o.AddComponent<RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the panel over its whole
            // parent.
            rt.SetAnchors({0, 0}, {1, 1});
            rt.SetSizeDelta({0, 0});
            auto& panel = o.AddComponent<LocalAdPanel>();
            // The child names "AdImage" and "CloseButton" are what tests look up to press a
            // button, so they must stay in step.
            GameObject& picture = CreateUIObject("AdImage", &o);
            panel.adImageView = &picture.AddComponent<Image>();
            picture.AddComponent<Button>().onClick.Add(&panel, &LocalAdPanel::OnClickPanel);
            GameObject& close = CreateUIObject("CloseButton", &o);
            auto& closeRect = *close.GetComponent<RectTransform>();
            // Anchor and pivot share the (1, 1) corner, which keeps the button inside the panel at
            // that corner whatever the panel's size.
            closeRect.SetAnchors({1, 1}, {1, 1});
            closeRect.SetPivot({1, 1});
            close.AddComponent<Image>();
            close.AddComponent<Button>().onClick.Add(&panel, &LocalAdPanel::OnClickClose);
        });
    }

    static LocalAdEntry Entry(std::string pkg, std::string url, std::vector<LocalAdEntry::Platform> platforms) {
        LocalAdEntry e;
        // Reads pkg before the next line moves it away. The 200 by 100 size gives the aspect of 2
        // that the layout test checks.
        e.adImage = {"ads/" + pkg, 200, 100};
        e.androidPkgId = std::move(pkg);
        e.url = std::move(url);
        e.supportedPlatforms = std::move(platforms);
        return e;
    }

    // A seed of the random source whose first start index is `index`.
    static uint64_t SeedForStartIndex(int index) {
        // Tries seeds 1, 2, 3 and so on until one draws the index, so an index that Range cannot
        // return would loop forever. The search uses up the draw, so the caller must call
        // InitState again with the result.
        for (uint64_t seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, InsertTypeAdHub::NETWORK_COUNT) == index) return seed;
        }
    }

    // Joins network and kind in the order shown, for example "AdMob rewardedVideo".
    static std::vector<std::string> ShownNetworks() {
        std::vector<std::string> out;
        for (const auto& s : TestAds::Shown()) out.push_back(s.network + " " + s.kind);
        return out;
    }

    static int Count(const std::vector<std::string>& list, const std::string& item) {
        return int(std::count(list.begin(), list.end(), item));
    }

    // The components belong to the manager object, so these pointers must not be followed once
    // that object is destroyed.
    AdManager* manager = nullptr;
    AdMobScript* admob = nullptr;
    VungleScript* vungle = nullptr;
    VideoAdsScript* videoAds = nullptr;
    InsertTypeAdHub* hub = nullptr;
    LocalAd* localAd = nullptr;
};

}  // namespace prism
