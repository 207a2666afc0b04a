// The test ad networks in sim runs: --ads, the "adsShown" report and the
// "ad" trace events, with an ad break asked for in the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "sim_call_at.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

class AdsSimTest : public ::testing::Test {
protected:
    // Runs MainGame, traced, for 12 s; 3 s in, the hub is asked for a normal video.
    Json Run(const char* ads) {
        SimSession session(ParseSimOptions({"--scene", "MainGame", "--seconds", "12", "--trace", "--ads", ads}));
        session.AddExtension(std::make_unique<SimCallAt>(3, [this] {
            InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(AdManager::Instance());
            ASSERT_NE(hub, nullptr);
            played = hub->PlayNormalAdVideo();
        }));
        return session.Run();
    }
    static std::vector<std::string> AdEvents(const Json& report, const std::string& network) {
        std::vector<std::string> out;
        for (const auto& e : report["events"])
            if (e["type"] == "ad" && e["network"] == network) out.push_back(e["event"].get<std::string>());
        return out;
    }

    bool played = false;
};

TEST_F(AdsSimTest, AnAdBreakShowsAndClosesATestAdThroughTheSdksEvents) {
    const Json report = Run("fill");
    ASSERT_TRUE(played);
    // The game's screens may show banners of their own; the break's ad is the full-screen one.
    const Json& shownAds = report["adsShown"];
    const auto fullScreen = std::find_if(shownAds.begin(), shownAds.end(), [](const Json& a) { return a["kind"] != "banner"; });
    ASSERT_NE(fullScreen, shownAds.end()) << shownAds.dump();
    const std::string network = (*fullScreen)["network"];
    const auto events = AdEvents(report, network);
    const auto shown = std::find(events.begin(), events.end(), "Shown");
    ASSERT_NE(shown, events.end());
    const std::vector<std::string> closes = {"OnAdClosed", "onAdFinishedEvent: completed", "Finished"};
    EXPECT_TRUE(std::any_of(shown, events.end(), [&](const std::string& e) {
        return std::find(closes.begin(), closes.end(), e) != closes.end();
    })) << network << " never reported the ad's end";
}

TEST_F(AdsSimTest, WithoutFillNothingAppearsAndTheLoadsFail) {
    const Json report = Run("nofill");
    EXPECT_EQ(report["adsShown"], Json::array());
    const auto admob = AdEvents(report, "AdMob");
    EXPECT_NE(std::find(admob.begin(), admob.end(), "OnAdFailedToLoad"), admob.end());
    // The second network's named placement counts as played; its SDK reports the unplayed ad as finished.
    EXPECT_TRUE(played);
    const auto vungle = AdEvents(report, "Vungle");
    EXPECT_NE(std::find(vungle.begin(), vungle.end(), "onAdFinishedEvent: not completed"), vungle.end());
}

TEST_F(AdsSimTest, TheAdsFlagTakesFillOrNofill) {
    EXPECT_TRUE(ParseSimOptions({}).adsFill);
    EXPECT_FALSE(ParseSimOptions({"--ads", "nofill"}).adsFill);
    EXPECT_THROW(ParseSimOptions({"--ads", "sometimes"}), SimUsageError);
    EXPECT_THROW(ParseSimOptions({"--ads"}), SimUsageError);
}

}  // namespace
}  // namespace prism
