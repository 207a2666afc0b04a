// The web-portal edition's bridge, platform and ranking panel, against the
// recording page that stands in for the browser's: what the game asks the
// page, and what it does with the page's answers, delivered between frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "app/game_edition.hpp"
#include "platform/services/java_script_bridge.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "social/active_social_service.hpp"
#include "social/game_ketto.hpp"
#include "social/game_ketto_bridge.hpp"
#include "social/leaderboard_panel_ketto.hpp"
#include "social/not_implemented_error.hpp"
#include "social/social_ketto_platform.hpp"

namespace prism {
namespace {

using Bridge = GameKettoBridge;
// The tests follow the traffic between game and page in both directions. Calls to the page are
// recorded by JavaScriptBridge and compared as text, while answers come in either through Send,
// which holds them until the next frame, or by calling the bridge's FromH5 functions directly,
// which act at once. The bridge parses an answer and passes it to the listeners of its static
// callbacks; what it cannot parse or deliver goes to the page's console. Since callbacks, prefs,
// clock and edition are global, the tests remove their listeners and the fixture resets the rest.
constexpr float DT = 0.02f;
// 2024-01-01 00:00, local time.
constexpr int64_t NEW_YEAR_2024 = 638396640000000000;

class PortalTest : public ::testing::Test {
protected:
    // The Portal edition must be set before a test creates its objects, because in other editions
    // they remove themselves. Dropping the current prefs clears a stored ad-free flag, and the
    // fixed clock gives the ad-free dates a known "now" to be compared with.
    PortalTest() {
        Prefs::SetCurrent(nullptr);
        Log::Clear();
        JavaScriptBridge::Reset();
        ActiveSocialService::Set(nullptr);
        Clock::SetFake(NEW_YEAR_2024);
        GameEdition::Set(GameEdition::Edition::Portal);
    }
    // Global state is put back so that later tests in the same program do not inherit the portal
    // edition, the recorded calls or the stopped clock.
    ~PortalTest() override {
        GameEdition::Set(GameEdition::Edition::Desktop);
        JavaScriptBridge::Reset();
        ActiveSocialService::Set(nullptr);
        Clock::UseSystem();
    }

    // The page's calls of one function, as text: "reportScore(120)".
    std::vector<std::string> CallsOf(const std::string& function) const {
        // Keeps the calls in the order they were made. Arguments are joined by commas without
        // spaces or quotes, so the number 1 and the text "a" give "name(1,a)".
        std::vector<std::string> out;
        for (const auto& call : JavaScriptBridge::RecordedCalls()) {
            if (call.function != function) continue;
            std::string text = call.function + "(";
            for (std::size_t i = 0; i < call.arguments.size(); ++i) {
                if (i) text += ",";
                // An argument is either a 32-bit number or a string; std::get would throw on
                // anything else.
                if (auto* n = std::get_if<int32_t>(&call.arguments[i])) text += std::to_string(*n);
                else text += std::get<std::string>(call.arguments[i]);
            }
            out.push_back(text + ")");
        }
        return out;
    }

    // Send finds its target by object name, so the object must carry exactly OBJECT_NAME. The
    // frame lets the component start, and starting is what sends the greeting.
    GameObject& MakeBridge() {
        GameObject& o = GameObject::Create(Bridge::OBJECT_NAME);
        o.AddComponent<Bridge>();
        engine.Frame(DT);
        return o;
    }

    // As a member, the engine is built before the constructor's body and torn down after the
    // destructor's, when the edition is already Desktop again.
    Engine engine;
};

// What subscribers of the report event were given.
struct Heard {
    bool suc = false;
    std::optional<Bridge::ReportScoreResult> result;
    // Tells "no event at all" from "an event that reported failure", since suc is false in both.
    int times = 0;
};

TEST_F(PortalTest, TheBridgeGreetsThePageAndTakesItsAnswersBetweenFrames) {
    MakeBridge();
    EXPECT_EQ(CallsOf(Bridge::GREETING_FUNCTION),
              std::vector<std::string>{std::string(Bridge::GREETING_FUNCTION) + "(" + Bridge::GREETING_TEXT + ")"});
    Heard heard;
    // Only the address of key matters: it names the subscription for Remove.
    int key = 0;
    Bridge::reportScoreCallback.Add(&key, [&](bool suc, const std::optional<Bridge::ReportScoreResult>& r) {
        heard = {suc, r, heard.times + 1};
    });
    // Send only queues the message, so nothing has been heard until the frame below delivers it.
    JavaScriptBridge::Send(Bridge::OBJECT_NAME, "FromH5ReportScoreCallback", R"({"code":10000,"data":{"rank":3,"score":120}})");
    JavaScriptBridge::Send(Bridge::OBJECT_NAME, "FromH5Message", "ready");
    EXPECT_EQ(heard.times, 0) << "the page's answers wait for the next frame";
    engine.Frame(DT);
    EXPECT_EQ(heard.times, 1);
    EXPECT_TRUE(heard.suc);
    EXPECT_EQ(heard.result->data.rank, 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "From H5:ready"));
    // The callback list is static and the lambda refers to locals of this test, so it must be
    // removed before they go out of scope.
    Bridge::reportScoreCallback.Remove(&key);
}

TEST_F(PortalTest, ReportAnswersAreSuccessfulOnlyWithCode10000) {
    struct Case {
        const char* what;
        const char* json;
        // An empty answer still raises one event, a failure without a result. Text that cannot be
        // parsed, or a field of the wrong kind, raises none and leaves one line on the console
        // instead.
        int events;
        bool suc;
        bool hasResult;
        const char* console;  // what reaches the page's console, if anything
    };
    const Case cases[] = {
        {"success", R"({"code":10000,"message":"ok","data":{"rank":7,"score":99}})", 1, true, true, nullptr},
        {"code 10001 is a failure, with its result", R"({"code":10001,"message":"busy","data":{"rank":0}})", 1, false, true, nullptr},
        {"an empty answer", "", 1, false, false, nullptr},
        {"extra keys are ignored", R"({"code":10000,"extra":[1,2],"data":{"rank":1,"score":5,"x":1}})", 1, true, true, nullptr},
        {"malformed JSON", R"({"code":100)", 0, false, false, "JSON"},
        {"a field of the wrong kind", R"({"code":"10000"})", 0, false, false, "code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JavaScriptBridge::ClearRecordedCalls();
        Heard heard;
        int key = 0;
        Bridge::reportScoreCallback.Add(&key, [&](bool suc, const std::optional<Bridge::ReportScoreResult>& r) {
            heard = {suc, r, heard.times + 1};
        });
        // Called directly, without a bridge object or a frame, so the outcome is there on return.
        Bridge::FromH5ReportScoreCallback(c.json);
        // Removed before the checks, because a failing ASSERT leaves the test at once and would
        // leave behind a callback that refers to a dead local.
        Bridge::reportScoreCallback.Remove(&key);
        EXPECT_EQ(heard.times, c.events);
        EXPECT_EQ(heard.suc, c.suc);
        EXPECT_EQ(heard.result.has_value(), c.hasResult);
        const auto logged = CallsOf("console.log");
        if (c.console) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(c.console), std::string::npos) << logged[0];
        } else {
            EXPECT_TRUE(logged.empty());
        }
    }
}

TEST_F(PortalTest, AnswersWithoutListenersAndFailingListenersGoToThePagesConsole) {
    // With nobody subscribed the answer is not kept for later; the bridge only notes on the
    // console which callback was missing.
    Bridge::FromH5ReportScoreCallback(R"({"code":10000})");
    Bridge::FromH5GetRankCallback(R"({"code":10000})");
    EXPECT_EQ(CallsOf("console.log"), (std::vector<std::string>{"console.log(null report score callback)",
                                                                 "console.log(null get rank callback)"}));
    JavaScriptBridge::ClearRecordedCalls();
    int key = 0;
    Bridge::getRankingCallback.Add(&key, [](bool, const std::optional<Bridge::GetRankResult>&) {
        throw std::runtime_error("the panel broke");
    });
    // The listener's exception must not escape from this call. The bridge catches it and sends its
    // message to the console.
    Bridge::FromH5GetRankCallback(R"({"code":10000,"data":[]})");
    Bridge::getRankingCallback.Remove(&key);
    EXPECT_EQ(CallsOf("console.log"), std::vector<std::string>{"console.log(the panel broke)"});
}

TEST_F(PortalTest, ScoresGoToThePageAsTheirLow32Bits) {
    Bridge::ReportKettoScore(true, 120);
    // 2^32 + 5 keeps only its low 32 bits, which are 5. In the next call all 32 low bits are set,
    // which reads as -1 in a signed number. The flag in front does not show up in what the page
    // receives.
    Bridge::ReportKettoScore(false, (int64_t(1) << 32) + 5);
    Bridge::ReportKettoScore(true, int64_t(0xFFFFFFFF));
    EXPECT_EQ(CallsOf("reportScore"), (std::vector<std::string>{"reportScore(120)", "reportScore(5)", "reportScore(-1)"}));
}

TEST_F(PortalTest, TheRankingPanelShowsTheLinesOrWhyThereAreNone) {
    using Result = Bridge::GetRankResult;
    struct Case {
        const char* what;
        bool success;
        std::optional<Result> result;
        const char* text;
    };
    const Case cases[] = {
        {"two entries, in received order", true, Result{10000, "", {{2, 300}, {1, 500}}}, "Score:300,Rank:2\nScore:500,Rank:1\n"},
        {"an empty list", true, Result{10000, "", {}}, "No Data"},
        {"a failure with a list", false, Result{10001, "", {{1, 5}}}, "Fail To Load Data"},
        {"a failure without a result", false, std::nullopt, "Fail To Load Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeaderboardPanelKetto::RankListText(c.success, c.result), c.text);
    }
}

TEST_F(PortalTest, TheRankingPanelAsksForTheRankingAndShowsTheAnswerOnce) {
    MakeBridge();
    GameObject& ketto = GameObject::Create("GameKetto");
    // ShowLeaderboardPanel makes its panel from the template held by GameKetto, so the GameKetto
    // object and a canvas are set up, and given a frame, before the call.
    ketto.AddComponent<GameKetto>().leaderBoardTemplate = MakeTemplate("Panel", [](GameObject& p) {
        auto& panel = p.AddComponent<LeaderboardPanelKetto>();
        panel.rankListText = &GameObject::Create("List", &p).AddComponent<Text>();
    });
    GameObject::Create("Canvas").AddComponent<Canvas>();
    engine.Frame(DT);
    LeaderboardPanelKetto* panel = LeaderboardPanelKetto::ShowLeaderboardPanel();
    ASSERT_NE(panel, nullptr);
    // The panel sends its request in its first frame, exactly once, and shows the loading text
    // until the answer comes.
    engine.Frame(DT);
    EXPECT_EQ(CallsOf("getRank").size(), 1u);
    EXPECT_EQ(panel->rankListText.Get()->PlainText(), "Loading...");
    JavaScriptBridge::Send(Bridge::OBJECT_NAME, "FromH5GetRankCallback", R"({"code":10000,"data":[{"rank":1,"score":42}]})");
    engine.Frame(DT);
    EXPECT_EQ(panel->rankListText.Get()->PlainText(), "Score:42,Rank:1\n");
    // A later answer is not the panel's any more.
    JavaScriptBridge::Send(Bridge::OBJECT_NAME, "FromH5GetRankCallback", R"({"code":10001})");
    engine.Frame(DT);
    EXPECT_EQ(panel->rankListText.Get()->PlainText(), "Score:42,Rank:1\n");
}

TEST_F(PortalTest, ThePlatformAnswersEachScoreReportOnce) {
    SocialKettoPlatform platform;
    bool authenticated = false;
    // The callback runs inside the call, so the result can be checked without a frame.
    platform.Authenticate(platform.localUser(), [&](bool ok) { authenticated = ok; });
    EXPECT_TRUE(authenticated);
    EXPECT_EQ(platform.localUser().userName(), "Ketto Player");
    EXPECT_EQ(platform.localUser().id(), "defaultKettouser");
    // Authenticating again does not answer twice.
    platform.Authenticate(platform.localUser(), ILocalPlayer::AuthenticateMessageCallback{});

    std::vector<std::string> answers;
    platform.ReportScore(10, "ignored", [&](bool ok) { answers.push_back(ok ? "first ok" : "first failed"); });
    // There is room for one waiting report. This one takes the place of the first, whose callback
    // is then never called, though both scores still go to the page.
    platform.ReportScore(20, "ignored", [&](bool ok) { answers.push_back(ok ? "second ok" : "second failed"); });
    EXPECT_EQ(CallsOf("reportScore"), (std::vector<std::string>{"reportScore(10)", "reportScore(20)"}));
    // The first answer to arrive goes to the report that waits, here the second one, and ends the
    // wait. The success after it finds nothing waiting and adds no answer.
    Bridge::FromH5ReportScoreCallback(R"({"code":10001})");
    Bridge::FromH5ReportScoreCallback(R"({"code":10000})");
    EXPECT_EQ(answers, std::vector<std::string>{"second failed"}) << "the later report replaces the earlier one";
    EXPECT_FALSE(platform.reportPending());
}

TEST_F(PortalTest, WhatThePortalHasNoCounterpartForIsNotImplemented) {
    SocialKettoPlatform platform;
    EXPECT_THROW(platform.CreateLeaderboard(), NotImplementedError);
    // The call throws even though it was given a callback that could have taken an empty result.
    EXPECT_THROW(platform.LoadScores("board", [](std::optional<RankScores>) {}), NotImplementedError);
    EXPECT_THROW(platform.ShowAchievementsUI(), NotImplementedError);
}

TEST_F(PortalTest, AFutureAdFreeDateSuppressesAdsForGood) {
    struct Case {
        const char* what;
        const char* date;
        bool suppressed;
    };
    // "Now" is 2024-01-01 00:00, so one second decides: 00:00:01 that day is in the future,
    // 11:59:59 PM the day before is past. The past date also shows that the month comes first, as
    // there is no month 31. A missing or unreadable date counts as no ad-free period.
    const Case cases[] = {
        {"a future date in the game's culture", "6/1/2024", true},
        {"a future date and time, ISO", "2024-01-01T00:00:01", true},
        {"a past date", "12/31/2023 11:59:59 PM", false},
        {"no date", "", false},
        {"not a date", "next summer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is kept in the prefs, so without this a suppressed case would carry over into
        // the next one.
        Prefs::SetCurrent(nullptr);
        GameObject& o = GameObject::Create("GameKetto");
        o.AddComponent<GameKetto>().noAdVersionLimitDateString = c.date;
        engine.Frame(DT);
        EXPECT_EQ(AdManager::IsNoAdVersion(), c.suppressed);
        EXPECT_NE(GameKetto::Platform(), nullptr);
        // The object is gone only after a frame, and the next case needs to start without it.
        Destroy(o);
        engine.Frame(DT);
    }
    // Once set, the flag outlives the date.
    Prefs::SetCurrent(nullptr);
    GameObject& o = GameObject::Create("GameKetto");
    o.AddComponent<GameKetto>().noAdVersionLimitDateString = "1/2/2024";
    engine.Frame(DT);
    Destroy(o);
    engine.Frame(DT);
    // Five days on it is 6 January, and the date 2 January has passed. The prefs are not reset
    // this time, so the flag stored by the first object must still hold.
    Clock::SetFake(NEW_YEAR_2024 + Clock::SecondsToTicks(5 * 86400.0));
    GameObject::Create("GameKetto").AddComponent<GameKetto>().noAdVersionLimitDateString = "1/2/2024";
    engine.Frame(DT);
    EXPECT_TRUE(AdManager::IsNoAdVersion());
}

TEST_F(PortalTest, OutsideThePortalEditionTheObjectsRemoveThemselves) {
    // Each pass overrides the Portal edition that the fixture has set.
    for (GameEdition::Edition edition : {GameEdition::Edition::Desktop, GameEdition::Edition::Browser}) {
        GameEdition::Set(edition);
        JavaScriptBridge::ClearRecordedCalls();
        GameObject::Create(Bridge::OBJECT_NAME).AddComponent<Bridge>();
        // In the portal a date this far off would suppress the ads, so the check below shows that
        // the date was not even applied.
        GameObject::Create("GameKetto").AddComponent<GameKetto>().noAdVersionLimitDateString = "1/1/2099";
        engine.Frame(DT);
        engine.Frame(DT);
        EXPECT_EQ(FindObjectOfType<Bridge>(true), nullptr);
        EXPECT_EQ(FindObjectOfType<GameKetto>(true), nullptr);
        EXPECT_EQ(GameKetto::Instance(), nullptr);
        EXPECT_FALSE(AdManager::IsNoAdVersion());
        EXPECT_EQ(GameKetto::Platform(), nullptr);
        EXPECT_TRUE(JavaScriptBridge::RecordedCalls().empty()) << "no greeting outside the portal";
    }
}

}  // namespace
}  // namespace prism
