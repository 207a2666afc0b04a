// The test ad networks in sim runs: --ads, the "adsShown" report and the
// "ad" trace events, with an ad break asked for in the middle of a run; and
// the game's own cross-promotion ad at the game-over screen's ad break.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "ads/local_ad_panel.hpp"
#include "platform/core/content_path.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "sim_call_at.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// Keeps what the hub answered in `played`, since the call happens inside the run and the tests
// check it afterwards.
class AdsSimTest : public ::testing::Test {
protected:
    // Runs MainGame, traced, for 12 s; 3 s in, the hub is asked for a normal video.
    Json Run(const char* ads) {
        SimSession session(ParseSimOptions({"--scene", "MainGame", "--seconds", "12", "--trace", "--ads", ads}));
        // The ASSERT inside leaves only this lambda, not the test. `played` then stays false,
        // which the tests notice.
        session.AddExtension(std::make_unique<SimCallAt>(3, [this] {
            InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(AdManager::Instance());
            ASSERT_NE(hub, nullptr);
            played = hub->PlayNormalAdVideo();
        }));
        return session.Run();
    }
    // The network's event names in the order the report lists them.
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
    // The network is taken from the report instead of being fixed here, so the test holds
    // whichever network filled the break.
    const auto fullScreen = std::find_if(shownAds.begin(), shownAds.end(), [](const Json& a) { return a["kind"] != "banner"; });
    ASSERT_NE(fullScreen, shownAds.end()) << shownAds.dump();
    const std::string network = (*fullScreen)["network"];
    const auto events = AdEvents(report, network);
    const auto shown = std::find(events.begin(), events.end(), "Shown");
    ASSERT_NE(shown, events.end());
    // The ad's end may be worded in any of these ways, depending on the network. Whole strings are
    // compared, so "onAdFinishedEvent: not completed" does not pass as an end.
    const std::vector<std::string> closes = {"OnAdClosed", "onAdFinishedEvent: completed", "Finished"};
    // The search starts at "Shown", so a close reported before the ad appeared does not count.
    EXPECT_TRUE(std::any_of(shown, events.end(), [&](const std::string& e) {
        return std::find(closes.begin(), closes.end(), e) != closes.end();
    })) << network << " never reported the ad's end";
}

TEST_F(AdsSimTest, WithoutFillNothingAppearsAndTheLoadsFail) {
    const Json report = Run("nofill");
    // Unlike the test above, this one allows no banners either: the list must be empty.
    EXPECT_EQ(report["adsShown"], Json::array());
    const auto admob = AdEvents(report, "AdMob");
    EXPECT_NE(std::find(admob.begin(), admob.end(), "OnAdFailedToLoad"), admob.end());
    // The second network's named placement counts as played; its SDK reports the unplayed ad as finished.
    EXPECT_TRUE(played);
    const auto vungle = AdEvents(report, "Vungle");
    EXPECT_NE(std::find(vungle.begin(), vungle.end(), "onAdFinishedEvent: not completed"), vungle.end());
}

// Fill is the default without the flag; an unknown value and a missing one are both usage errors.
TEST_F(AdsSimTest, TheAdsFlagTakesFillOrNofill) {
    EXPECT_TRUE(ParseSimOptions({}).adsFill);
    EXPECT_FALSE(ParseSimOptions({"--ads", "nofill"}).adsFill);
    EXPECT_THROW(ParseSimOptions({"--ads", "sometimes"}), SimUsageError);
    EXPECT_THROW(ParseSimOptions({"--ads"}), SimUsageError);
}

// A run of MainGame that ends by itself, its game-over screen at the ad
// break that shows a cross-promotion ad (the fifth), with `script`.
class CrossPromotionSim : public ::testing::Test {
protected:
    static constexpr const char* PANEL = "UI/LocalAdPanel";

    // `script` is the text of the sim's input file, with lines such as "14.7
    // click:UI/LocalAdPanel/CloseButton"; an empty one clicks nothing. `whileShown` is called `at`
    // seconds into the run, for looking at objects that live only as long as the session.
    Json Run(const std::string& script, std::function<void()> whileShown = nullptr, double at = 0) {
        const std::filesystem::path input = folder.Path() / "input.txt";
        // Opening the file truncates it, so a second run in the same test does not see the first
        // one's clicks. The stream closes at once, before the session reads the file.
        std::ofstream(input) << script;
        SimSession session(ParseSimOptions(
            {"--scene", "MainGame", "--until-over", "--after-over", "8", "--trace", "--input", input.string()}));
        // The counter is static and outlives a session, so every run sets it again to reach its ad
        // break with the same count.
        session.AddExtension(std::make_unique<SimCallAt>(1, [] { AdManagerExtensionNormalInsertAds::tryShowAdTimes = 5; }));
        if (whileShown) session.AddExtension(std::make_unique<SimCallAt>(at, std::move(whileShown)));
        return session.Run();
    }
    // When the panel opened, and the link it names, from a first run.
    std::pair<double, std::string> Shown() {
        // The tests use this time to act in a later run, which works because a run with the same
        // options opens the panel at the same moment. ADD_FAILURE does not stop the test, so a
        // placeholder is still returned.
        const Json report = Run("");
        for (const auto& e : report["events"])
            if (e["type"] == "ad" && e["network"] == "LocalAd" && e["event"] == "Shown")
                return {e["time"].get<double>(), e["placement"].get<std::string>()};
        ADD_FAILURE() << "no cross-promotion ad was shown";
        return {0, ""};
    }
    static std::vector<std::string> LocalAdEvents(const Json& report) {
        std::vector<std::string> out;
        for (const auto& e : report["events"])
            if (e["type"] == "ad" && e["network"] == "LocalAd") out.push_back(e["event"].get<std::string>());
        return out;
    }
    // The content's entry that leads to `placement`.
    static Json ContentEntry(const std::string& placement) {
        const Json content = Json::parse(ReadContentFile("ads/local_ads.json"));
        // An ad is known by its package id, or by its url when the id is empty.
        for (const auto& ad : content["localAds"])
            if (ad["androidPkgId"] == placement || (ad["androidPkgId"] == "" && ad["url"] == placement)) return ad;
        ADD_FAILURE() << "no ad in content leads to " << placement;
        return Json::object();
    }

    TempDataDir folder;
};

TEST_F(CrossPromotionSim, ThePanelShowsTheGamesTitleTextAndButtonAsContentGivesThem) {
    const auto [time, placement] = Shown();
    const Json ad = ContentEntry(placement);
    ASSERT_TRUE(ad.contains("title"));
    // Set from inside the callback. If the callback never ran or found no panel, none of its
    // checks would have been made, and the test would pass without this flag.
    bool looked = false;
    Run("", [&] {
        LocalAdPanel* panel = FindObjectOfType<LocalAdPanel>();
        ASSERT_NE(panel, nullptr);
        looked = true;
        const Rect screen{0, 0, SIM_SCREEN_WIDTH, SIM_SCREEN_HEIGHT};
        const std::pair<Ref<Text>, const char*> texts[] = {
            {panel->titleView, "title"}, {panel->textView, "text"}, {panel->buttonTextView, "buttonText"}};
        for (const auto& [view, member] : texts) {
            // Stops at an unset view, since the lines below go through it.
            ASSERT_TRUE(view) << member;
            EXPECT_EQ(view->text(), ad[member].get<std::string>()) << member;
            EXPECT_TRUE(view->gameObject().activeInHierarchy()) << member;
            // Being active is not enough: the text must also have a size, and its centre must lie
            // on the screen.
            const Rect r = view->rectTransform()->screenRect();
            EXPECT_TRUE(screen.Contains(r.center()) && r.width > 0 && r.height > 0) << member << " on the screen";
        }
        EXPECT_EQ(panel->adImageView.Require().sprite, ad["adImage"]["sprite"].get<std::string>());
    }, time + 0.5);
    EXPECT_TRUE(looked);
}

// Replays the run once for each button and compares the full event list, so an extra or missing
// event fails too. Only the action button gives "onAdReward" and opens a link.
TEST_F(CrossPromotionSim, ItsButtonOpensThePromotedGameAndTheXOnlyCloses) {
    const auto [time, placement] = Shown();
    // The placement is used as a package id here, so the ad shown has to be one with an
    // androidPkgId. The expected link is the web form of its market link.
    const std::string store = UrlOpener::WebFormOf("market://details?id=" + placement);
    struct Case {
        std::string button;
        std::vector<std::string> events;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"Frame/AdImage/ActionButton", {"Shown", "onAdReward", "onAdClosed"}, {store}},
        {"CloseButton", {"Shown", "onAdClosed"}, {}},
    };
    for (const Case& c : cases) {
        // With the panel opening at 14.2 this gives "14.700000 click:UI/LocalAdPanel/CloseButton"
        // for the second case.
        const Json report = Run(std::to_string(time + 0.5) + " click:" + PANEL + "/" + c.button + "\n");
        EXPECT_EQ(LocalAdEvents(report), c.events) << c.button;
        // The second case expects no links at all, so the list must not carry over what the first
        // case opened.
        EXPECT_EQ(UrlOpener::Opened(), c.opened) << c.button;
        EXPECT_EQ(report["gameOver"]["phase"], "Done") << "the screen goes on after " << c.button;
        EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception), 0) << c.button;
    }
}

}  // namespace
}  // namespace prism
