// Scripted runs of the main game scene through the sim session, as the sim
// program plays them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_constants.hpp"
#include "app/player_setting.hpp"
#include "platform/store/prefs.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// Plays the main game scene in whole sim sessions, usually from a timed input script, and checks
// the JSON report that comes back. Run writes the script into the test's own temporary folder and
// returns the session's report; Events and Triggers cut that report down to lists that can be
// compared whole. Both need a traced run, since an untraced report has neither list. Tests of
// swipe or tap control first call DeviceWithControlType, which stores the control type in a data
// folder, and pass that folder to Run as --data.
class PlayerSimTest : public ::testing::Test {
protected:
    // Runs MainGame with `script` until Over (or 40 s), traced.
    Json Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        const auto path = folder.Path() / "input.txt";
        // The stream is a temporary, so the file is closed and complete before the session reads
        // it. A second Run in the same test overwrites the script.
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--scene", "MainGame", "--input", path.string(), "--until-over",
                                         "--seconds", "40", "--trace"};
        args.insert(args.end(), extra.begin(), extra.end());
        SimSession session(ParseSimOptions(args));
        return session.Run();
    }
    // A device whose stored control type is `type`, for --data.
    std::string DeviceWithControlType(int type) {
        const auto dir = folder.Path() / "device";
        Prefs::OpenDefault(dir);
        PlayerSetting::SetPlayerControllerType(type);
        // Written out while this store is still the current one, so that a session given the
        // folder as --data finds the control type.
        Prefs::Flush();
        Prefs::SetCurrent(nullptr);
        return dir.string();
    }

    // Drops frame, time and type, so that expectations name only what changed, whatever frame it
    // happened in: a lane change is left as from 1, to 2, valid 2. The report must be a traced
    // one, because reading a missing key of a const Json is undefined.
    static std::vector<Json> Events(const Json& report, const std::string& type) {
        std::vector<Json> out;
        for (const auto& e : report["events"]) {
            if (e["type"] != type) continue;
            Json fields = Json::object();
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "frame" && it.key() != "time" && it.key() != "type") fields[it.key()] = it.value();
            out.push_back(fields);
        }
        return out;
    }
    static std::vector<std::string> Triggers(const Json& report) {
        std::vector<std::string> out;
        for (const auto& t : report["triggers"]) out.push_back(t["trigger"]);
        return out;
    }
    // The keys must stand in the order the event has them: ordered_json keeps an object as a
    // sequence, and the same values in another order do not compare equal.
    static Json Road(int from, int to, int valid) { return {{"from", from}, {"to", to}, {"valid", valid}}; }
    static Json State(const char* from, const char* to) { return {{"from", from}, {"to", to}}; }

    TempDataDir folder;
};

// The player falls onto the road for about 0.9 s, then runs at 10 units per
// second towards the blocks that the block generator lays from z = 60 on.
constexpr const char* RUN_SCRIPT = R"(# dropped: the player has not landed yet
0.2 key:D
2.0 key:D
3.0 key:A
# a take-off, a lane change and an air jump in the air, another lane
# change and the last air jump: a combo of 5
4.0 key:Space
4.2 key:A
4.4 key:Space
4.6 key:D
4.8 key:Space
# no jetpacks left: refused, not counted
5.0 key:Space
)";

TEST_F(PlayerSimTest, AScriptedRunLandsRunsJumpsChangesLanesCombosAndDiesOnTheBlock) {
    // A few steps past Over show the held explosion.
    const Json report = Run(RUN_SCRIPT, {"--after-over", "0.1"});

    EXPECT_EQ(report["gameState"], "Over");
    EXPECT_EQ(report["playerState"], "Dead");
    EXPECT_EQ(report["deathEffect"], "CollisionBlock");
    EXPECT_EQ(report["roadIndex"], 1);
    EXPECT_EQ(report["validRoadIndex"], 1);
    // The air jumps at 4.4 and 4.8 s left none, so a missing refill would show 0 here.
    EXPECT_EQ(report["jetpacks"], 2) << "refilled at the landing";
    EXPECT_EQ(report["airCombo"], 0);
    EXPECT_EQ(report["airCombos"], Json::array({5}));
    EXPECT_EQ(report["pickups"], Json::array({0, 0, 0}));
    const auto& position = report["position"];
    ASSERT_EQ(position.size(), 3u);
    EXPECT_NEAR(position[0].get<double>(), 0, 0.05);
    EXPECT_NEAR(position[1].get<double>(), 0, 0.05) << "stopped on the ground in front of the block";
    EXPECT_GT(position[2].get<double>(), 60) << "against a block, none of which lies nearer";
    // 0.1 per running step, 0.2 units of z per step: the score distance is half the z run.
    EXPECT_NEAR(report["distance"].get<double>(), report["rawDistance"].get<double>() / 2, 0.2);
    EXPECT_NEAR(report["rawDistance"].get<double>(), position[2].get<double>(), 0.25);

    // No event here leads into Landing, so neighbouring entries need not join up: Idle to Running
    // is followed by Landing to Running.
    EXPECT_THAT(Events(report, "playerState"),
                ElementsAre(State("Idle", "Running"), State("Landing", "Running"), State("Running", "Jumping"),
                            State("Landing", "Running"), State("Running", "Dead")));
    // D at 2.0, A at 3.0, A at 4.2 and D at 4.6 s take the player along roads 1, 2, 1, 0, 1.
    EXPECT_THAT(Events(report, "roadIndex"), ElementsAre(Road(1, 2, 2), Road(2, 1, 1), Road(1, 0, 0), Road(0, 1, 1)));
    // Five moves make up the combo, but only the fourth and the fifth are reported as events.
    EXPECT_THAT(Events(report, "combo"), ElementsAre(Json{{"combo", 4}}, Json{{"combo", 5}}));
    const auto deaths = Events(report, "death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["effect"], "CollisionBlock");
    EXPECT_TRUE(Events(report, "pickup").empty());

    // Death comes before Over, and Over before the end of the run.
    std::vector<std::string> order;
    for (const auto& e : report["events"])
        if (e["type"] == "death" || (e["type"] == "gameState" && e["to"] == "Over")) order.push_back(e["type"]);
    EXPECT_THAT(order, ElementsAre("death", "gameState"));

    const auto triggers = Triggers(report);
    // Guards the copy of the first ten entries below, which would run past the end of a shorter
    // list.
    ASSERT_GE(triggers.size(), 10u);
    const std::vector<std::string> run(triggers.begin(), triggers.begin() + 10);
    // Between the two landings stands one trigger for each accepted key; the D at 0.2 s and the
    // Space at 5.0 s leave none.
    EXPECT_THAT(run, ElementsAre("Land", "RunningRotateRight", "RunningRotateLeft", "Jump", "JumpingRotateLeft", "Fly",
                                 "JumpingRotateRight", "Fly", "Land", "Explosion"));
    // The first nine triggers belong to the living player and everything after them must be
    // Explosion: 15 triggers would need 6.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Explosion"), int(triggers.size()) - 9)
        << "every step after death sets it again";
    int64_t previous = -1;
    for (const auto& t : report["triggers"]) {
        EXPECT_GE(t["step"].get<int64_t>(), previous) << "in step order";
        previous = t["step"];
    }
    EXPECT_LE(previous, report["fixedSteps"].get<int64_t>());
}

TEST_F(PlayerSimTest, ReportWithoutTraceHasThePlayerButNoTriggers) {
    SimSession session(ParseSimOptions({"--scene", "MainGame", "--seconds", "3"}));
    const Json report = session.Run();
    EXPECT_EQ(report["gameState"], "Gaming");
    EXPECT_EQ(report["playerState"], "Running");
    // At 50 fixed steps a second, 3 s make 150 steps; the 106 left after the fall add 0.1 each,
    // 10.6 in all. The tolerance is about two steps either way.
    EXPECT_NEAR(report["distance"].get<double>(), 0.1 * (150 - 44), 0.25) << "about 44 steps of falling";
    EXPECT_FALSE(report.contains("triggers"));
    EXPECT_FALSE(report.contains("events"));
}

TEST_F(PlayerSimTest, SwipesDriveThePlayerInSwipeControl) {
    const std::string data = DeviceWithControlType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    const Json report = Run("2.0 swipe:right\n2.5 swipe:upleft\n3.0 swipe:up\n3.02 swipe:left\n", {"--data", data});
    // Only the right swipe and the left swipe at 3.02 s change roads, 1 to 2 and back to 1; the
    // diagonal upleft swipe adds no entry.
    EXPECT_THAT(Events(report, "roadIndex"), ElementsAre(Road(1, 2, 2), Road(2, 1, 1)));
    const auto triggers = Triggers(report);
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Jump"), 1);
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "JumpingRotateLeft"), 1) << "the left swipe was in the air";
}

TEST_F(PlayerSimTest, TapsDriveThePlayerInTapAreaControl) {
    const std::string data = DeviceWithControlType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA);
    const Json report = Run("2.0 tap:1000,100\n2.5 tap:640,360\n3.0 tap:640,361\n", {"--data", data});
    // The second tap is at the exact centre of the 1280x720 screen and still steers left, from
    // road 2 to 1; the third is one pixel higher and jumps instead.
    EXPECT_THAT(Events(report, "roadIndex"), ElementsAre(Road(1, 2, 2), Road(2, 1, 1)));
    const auto triggers = Triggers(report);
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Jump"), 1);
}

// The sim's screen is 1280x720; the pause button sits in the top-right
// corner, "Resume" above the middle of the pause screen.
constexpr const char* PAUSE_TAP = "tap:1206,646";
// With y counted from the bottom, 646 and 427 are both above 360, where a tap means a jump in
// tap-area control; the test below depends on that.
constexpr const char* RESUME_TAP = "tap:640,427";

TEST_F(PlayerSimTest, TappingPauseAndResumeNeverJumpsInTapAreaControl) {
    const std::string data = DeviceWithControlType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA);
    // Both taps land in the jump area; an ordinary tap there afterwards still jumps.
    const Json report = Run(std::string("2.0 ") + PAUSE_TAP + "\n2.5 " + RESUME_TAP + "\n3.5 tap:640,600\n",
                            {"--data", data});
    // A take-off is "Jump", a jump in the air "Fly".
    const auto triggers = Triggers(report);
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Jump"), 1) << "only the last tap jumps";
    // A tap that leaked through would count as Jump on the ground or as Fly in the air, so both
    // are checked.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Fly"), 0) << "no jump followed the resume";
    EXPECT_THAT(Events(report, "paused"), ElementsAre(Json{{"paused", true}}, Json{{"paused", false}}))
        << "the taps pressed Pause and Resume";
}

TEST_F(PlayerSimTest, EscapePausesAndEscapeOnThePauseScreenResumes) {
    const Json report = Run("2.0 key:Escape\n2.5 key:Escape\n");
    // Were one press to both pause and resume, the two presses would leave four entries instead of
    // two.
    EXPECT_THAT(Events(report, "paused"), ElementsAre(Json{{"paused", true}}, Json{{"paused", false}}))
        << "one press, one button: the shown Resume does not take the release that paused";
}

// One script and what it must cause: the exact list of road changes, empty for none, and the
// number of take-offs.
struct KeyAliasCase {
    const char* script;
    const char* what;
    std::vector<Json> roads;
    int jumps;
};

TEST_F(PlayerSimTest, ArrowKeysAndWActAsADAndSpace) {
    const KeyAliasCase cases[] = {
        {"2.0 key:RightArrow\n3.0 key:LeftArrow\n", "arrows steer", {Road(1, 2, 2), Road(2, 1, 1)}, 0},
        {"2.0 key:UpArrow\n", "the up arrow jumps", {}, 1},
        {"2.0 key:W\n", "W jumps", {}, 1},
    };
    for (const KeyAliasCase& c : cases) {
        const Json report = Run(c.script);
        // Whole lists are compared, so the two jump cases also prove that their keys change no
        // road.
        EXPECT_EQ(Events(report, "roadIndex"), c.roads) << c.what;
        const auto triggers = Triggers(report);
        EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "Jump"), c.jumps) << c.what;
    }
}

}  // namespace
}  // namespace prism
