// The HUD and the pause screen in scripted sim runs of the main game scene,
// pressed through click: actions as a player would tap them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// Each test plays one or more whole runs through Run and checks only the report that comes back,
// or the log; Events and TimeOf pick the traced events out of that report, so they depend on the
// trace flag Run passes.
class UISimTest : public ::testing::Test {
protected:
    // Runs MainGame with `script`, traced, for `seconds` or until Over.
    Json Run(const std::string& script, double seconds, bool untilOver = false) {
        // One file name serves every run of a test: opening it again empties it, and the temporary
        // stream closes at the end of the statement, so the session reads a complete script.
        const auto path = folder.Path() / "input.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--scene", "MainGame", "--input", path.string(),
                                         "--seconds", std::to_string(seconds), "--trace"};
        // The seconds still apply here, as the limit for reaching Over, so a run that never gets
        // there ends too.
        if (untilOver) args.push_back("--until-over");
        SimSession session(ParseSimOptions(args));
        return session.Run();
    }
    // The events of `type` with their time, members in order.
    static std::vector<Json> Events(const Json& report, const std::string& type) {
        std::vector<Json> out;
        for (const auto& e : report["events"]) {
            if (e["type"] != type) continue;
            Json fields = {{"time", e["time"]}};
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "frame" && it.key() != "time" && it.key() != "type") fields[it.key()] = it.value();
            out.push_back(fields);
        }
        return out;
    }
    static double TimeOf(const Json& report, const std::string& type, const Json& member) {
        // Gives the first event that matches, in report order. Only the members named are
        // compared, and the type is tested first because a lookup on a const Json needs a key that
        // exists.
        for (const auto& e : report["events"]) {
            if (e["type"] != type) continue;
            bool match = true;
            for (auto it = member.begin(); it != member.end(); ++it) match = match && e[it.key()] == it.value();
            if (match) return e["time"];
        }
        // This marks the test as failed without leaving it, so a time must still be returned; -1
        // lies before the start of any run.
        ADD_FAILURE() << "no " << type << " event with " << member.dump();
        return -1;
    }

    TempDataDir folder;
};

// The player lands about 0.9 s in.
constexpr const char* RUN_SCRIPT = R"(# a combo of 4
3.0 key:Space
3.2 key:A
3.4 key:Space
3.6 key:D
# paused through the pause screen, then resumed
5.0 click:UI/PauseHUD/Pause
# refused: the pause button is hidden while paused
5.5 click:UI/PauseHUD/Pause
7.0 click:UI/PauseHUD/Resume
)";

TEST_F(UISimTest, AScriptedRunShowsTheHUDAndPausesAndResumesThroughThePauseScreen) {
    const Json report = Run(RUN_SCRIPT, 40, true);
    // The checks below need a run that ended by itself, not one cut off at 40 seconds.
    ASSERT_EQ(report["gameState"], "Over");

    // Hidden from its first frame, shown at the first landing, hidden at Over.
    const auto shown = Events(report, "hudVisible");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]["visible"], false);
    EXPECT_LT(shown[0]["time"].get<double>(), 0.1);
    EXPECT_EQ(shown[1]["visible"], true);
    EXPECT_NEAR(shown[1]["time"].get<double>(), 0.9, 0.1);
    EXPECT_EQ(shown[2]["visible"], false);
    // 0.02 s is one step at 50 steps a second, so the HUD must go within about a step of Over.
    EXPECT_NEAR(shown[2]["time"].get<double>(), TimeOf(report, "gameState", {{"to", "Over"}}), 0.02);
    EXPECT_EQ(report["hud"]["visible"], false);

    const auto banners = Events(report, "hudBanner");
    // The four keys give a single banner, so the shorter combos on the way to 4 must not raise
    // one.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["text"], "Combo x4");
    EXPECT_EQ(report["hud"]["combo"], "Combo x4");

    // Every coin picked fills the bar of its colour; without level targets a
    // bar spans the next ten coins, so each coin shows.
    const auto pickups = Events(report, "pickup");
    ASSERT_FALSE(pickups.empty()) << "the seeded road puts coins in the player's way";
    const auto bars = Events(report, "hudBar");
    for (const auto& p : pickups) {
        if (p["total"] == 0) continue;  // a diamond counts nothing
        bool shown = false;
        // The integer division rounds the total up to a full ten: 1 and 10 give a maximum of 10,
        // 11 gives 20. The bar event must also come within a step of the pickup, so a late update
        // does not count.
        for (const auto& b : bars)
            shown = shown || (b["index"] == p["roadIndex"] && b["value"] == p["total"] && b["max"] == (p["total"].get<int>() + 9) / 10 * 10 &&
                              std::abs(b["time"].get<double>() - p["time"].get<double>()) < 0.02);
        EXPECT_TRUE(shown) << "no bar for " << p.dump();
    }
    // The loop above follows single events; this compares where the bars ended with the totals of
    // the whole run.
    for (int colour = 0; colour < 3; ++colour)
        EXPECT_EQ(report["hud"]["bars"][colour]["value"], report["pickups"][colour]);

    const auto clicks = report["clicks"];
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0]["result"], "pressed");
    EXPECT_EQ(clicks[1]["result"], "inactive");
    EXPECT_EQ(clicks[2]["result"], "pressed");
    // The log counts the script's comment lines as well: the refused click is the sixth action,
    // with three comments before it.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "line 9: click:UI/PauseHUD/Pause refused: inactive"));
    const auto paused = Events(report, "paused");
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_EQ(paused[0]["paused"], true);
    EXPECT_NEAR(paused[0]["time"].get<double>(), 5.0, 0.02);
    EXPECT_EQ(paused[1]["paused"], false);
    EXPECT_NEAR(paused[1]["time"].get<double>(), 7.0, 0.02);
    EXPECT_EQ(report["paused"], false);
    // The two paused seconds put the end of the run two seconds later.
    const double unpausedOver = TimeOf(Run("", 60, true), "gameState", {{"to", "Over"}});
    EXPECT_NEAR(TimeOf(report, "gameState", {{"to", "Over"}}), unpausedOver + 2, 0.05);
    // The HUD shows the whole part of the distance: 87.9 reads as 87.
    EXPECT_EQ(report["hud"]["distance"], std::to_string(int(report["distance"].get<double>())));
}

TEST_F(UISimTest, TheDistanceGrowsWhileRunningAndStandsStillWhilePaused) {
    const Json early = Run("", 3);
    const Json later = Run("", 6);
    const int atThree = std::stoi(early["hud"]["distance"].get<std::string>());
    const int atSix = std::stoi(later["hud"]["distance"].get<std::string>());
    EXPECT_GT(atThree, 0);
    // Three seconds at 50 steps of 0.1 make 15. Both readings have lost their fraction, which can
    // shift the difference by almost one.
    EXPECT_NEAR(atSix - atThree, 15, 1) << "0.1 per step, 50 steps a second";
    EXPECT_EQ(early["hud"]["visible"], true);

    // Played to 6 seconds but paused at 3, so the distance must match the three-second run and not
    // the six-second one.
    const Json paused = Run("3.0 click:UI/PauseHUD/Pause\n", 6);
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["hud"]["visible"], true) << "a pause does not hide the HUD";
    EXPECT_NEAR(std::stoi(paused["hud"]["distance"].get<std::string>()), atThree, 1);
}

TEST_F(UISimTest, BackgroundingDuringTheRunPausesUntilResumeIsPressed) {
    const Json report = Run("3.0 background\n", 6);
    EXPECT_EQ(report["paused"], true);
    const auto paused = Events(report, "paused");
    // A single event means that nothing resumed the game by itself in the three seconds that were
    // left.
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_NEAR(paused[0]["time"].get<double>(), 3.0, 0.02);

    const Json resumed = Run("3.0 background\n5.0 click:UI/PauseHUD/Resume\n", 6);
    EXPECT_EQ(resumed["paused"], false);
    EXPECT_EQ(resumed["clicks"][0]["result"], "pressed");
}

TEST_F(UISimTest, EscapePressesThePauseButtonOnlyWhileItIsShown) {
    EXPECT_EQ(Run("3.0 key:Escape\n", 5)["paused"], true);
    // At 0.3 s the player has not landed, so the pause button is still hidden and the key finds
    // nothing to press.
    EXPECT_EQ(Run("0.3 key:Escape\n", 5)["paused"], false) << "nothing to pause before the run has started";
}

TEST_F(UISimTest, ClicksThatFindNoButtonOrAreRefusedAreReportedAndLogged) {
    const Json report = Run("0.5 click:UI/PauseHUD/Pause\n"        // hidden until the player is ready
                            "2.0 click:UI/PauseHUD/Resume\n"       // hidden while running
                            "2.1 click:UI/GamePlayHUD/Distance\n"  // no button there
                            "2.2 click:UI/Missing Object\n",
                            3);
    std::vector<std::string> results;
    for (const auto& c : report["clicks"]) results.push_back(c["result"]);
    // The results tell three cases apart: an object that is hidden, an object without a button,
    // and a path that leads to no object.
    EXPECT_THAT(results, ElementsAre("inactive", "inactive", "no button", "no object"));
    EXPECT_EQ(report["clicks"][3]["path"], "UI/Missing Object");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "line 4: click:UI/Missing Object refused: no object"));
    EXPECT_EQ(report["paused"], false);
    // Refused clicks are traced as well, one event for each.
    EXPECT_EQ(Events(report, "click").size(), 4u);
}

TEST_F(UISimTest, NothingPausesAfterOver) {
    // A first run without input finds the time of Over. The second does the same until then, as
    // its actions come later: with Over at 20 they fall at 20.5 and 21, and the run ends at 22.
    const double over = TimeOf(Run("", 60, true), "gameState", {{"to", "Over"}});
    const std::string script = std::to_string(over + 0.5) + " background\n" + std::to_string(over + 1) +
                               " click:UI/PauseHUD/Pause\n";
    // Run without the until-over flag, since stopping at Over would end the run before either
    // action was due.
    const Json report = Run(script, over + 2);
    ASSERT_EQ(report["gameState"], "Over");
    EXPECT_EQ(report["paused"], false);
    ASSERT_EQ(report["clicks"].size(), 1u);
    EXPECT_EQ(report["clicks"][0]["result"], "inactive");
    EXPECT_TRUE(Events(report, "paused").empty());
}

}  // namespace
}  // namespace prism
