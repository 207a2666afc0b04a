// The whole endless loop in sim runs: a run ends, the game-over screen
// scores it and converts its coins, and a script replays or goes home.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/player_assets_center.hpp"
#include "platform/core/log.hpp"
#include "sim_call_at.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"
#include "through_home.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// A combo of 4 early in the run; the player then runs on until a block stops it.
constexpr const char* COMBO_SCRIPT = "4.5 key:Space\n4.7 key:A\n4.9 key:Space\n5.1 key:D\n";

// GoogleTest builds a new fixture for each test, so launches within one test share the data folder
// and its stored scores, coins and diamonds, while separate tests start from an empty one.
class GameOverSimTest : public ::testing::Test {
protected:
    // A launch from the entry scene on the test's --data folder, through the
    // home scene into a run, with `script`; `atOneSecond` runs once, 1 s in.
    Json Launch(const std::string& script, std::vector<std::string> extra,
                const std::function<void()>& atOneSecond = nullptr) {
        // Each launch truncates and rewrites this file, so a script from an earlier launch on the
        // same folder does not carry over. The unnamed stream is destroyed at the end of its
        // statement, which flushes and closes the file before the session is built from its path.
        const auto path = data.Path() / "input.txt";
        std::ofstream(path) << test::THROUGH_HOME_TO_RUN << script;
        std::vector<std::string> args = {"--data", data.Path().string(), "--input", path.string(), "--trace"};
        args.insert(args.end(), extra.begin(), extra.end());
        SimSession session(ParseSimOptions(args));
        session.AddExtension(std::make_unique<SimCallAt>(1, atOneSecond));
        return session.Run();
    }
    // Collects one text member of the matching events, in report order. The report is const, so a
    // missing member cannot be added on reading: it has to exist in each event of that type and
    // hold a string.
    static std::vector<std::string> Events(const Json& report, const std::string& type, const char* member) {
        std::vector<std::string> out;
        for (const auto& e : report["events"])
            if (e["type"] == type) out.push_back(e[member].get<std::string>());
        return out;
    }
    // The coin conversion the report shows: what the screen found stored as
    // it opened, plus the run's coins, ten of a colour to a diamond.
    static void ExpectConverted(const Json& report) {
        // This is null until the game-over screen has opened, so the check below guards the
        // indexing. A failed ASSERT here returns from this helper only; the calling test goes on.
        const Json& before = report["gameOver"]["before"];
        ASSERT_TRUE(before.is_object());
        for (std::size_t c = 0; c < 3; ++c) {
            // With 25 coins stored and 3 picked up the total is 28, which makes 2 diamonds and
            // leaves 8 as materials. Quotient and remainder are checked separately, so a coin lost
            // or counted twice shows up.
            const int total = report["pickups"][c].get<int>() + before["materials"][c].get<int>();
            EXPECT_EQ(report["diamonds"][c], before["diamonds"][c].get<int>() + total / 10) << "colour " << c;
            EXPECT_EQ(report["materials"][c], total % 10) << "colour " << c;
        }
    }

    TempDataDir data;
};

// Scores, texts, buttons and conversion are checked on one finished run, ten seconds after its
// end, when the screen has gone through its phases.
TEST_F(GameOverSimTest, ARunGoesAllTheWayRoundToAScoreABestScoreAndItsCoinsConverted) {
    // Materials left from earlier runs: diamonds are made whatever coins the run finds.
    const Json report = Launch(COMBO_SCRIPT, {"--until-over", "--after-over", "10"}, [] {
        // Set from inside the running session, well before the run ends, so the screen meets these
        // amounts when it opens. The check of the stored materials further down confirms that it
        // did.
        for (int c = 0; c < 3; ++c) PlayerAssetsCenter::SetColorMaterials(c, std::vector{12, 9, 25}[std::size_t(c)]);
    });
    // The score fields are null before the run is over, so nothing below makes sense without this
    // state.
    ASSERT_EQ(report["gameState"], "Over");
    int comboActions = 0;
    for (const auto& combo : report["airCombos"]) comboActions += combo.get<int>();
    // Without at least one combo action the score formula would be tested on distance alone, and
    // the combo text would show nothing of interest.
    ASSERT_GT(comboActions, 0);
    // The distance is cut to a whole number before the combo points are added: a distance of 123.9
    // with 4 combo actions gives 123 + 40 = 163.
    const int score = int(report["distance"].get<double>()) + 10 * comboActions;
    EXPECT_EQ(report["score"], score);
    // The folder is new, so the first score is also the best one and the screen announces a
    // record.
    EXPECT_EQ(report["bestScore"], score);

    const Json& screen = report["gameOver"];
    EXPECT_EQ(screen["visible"], true);
    EXPECT_EQ(screen["phase"], "Done") << "the count and the ad break are over";
    EXPECT_EQ(screen["texts"]["score"], "Score " + std::to_string(score));
    EXPECT_EQ(screen["texts"]["best"], "New Record!");
    EXPECT_EQ(screen["texts"]["combo"], "Combo x" + std::to_string(comboActions));
    EXPECT_EQ(screen["texts"]["rank"], "will be sent when online") << "offline, the score waits in the outbox";
    for (const char* name : {"HomeButton", "ReplayButton", "RankButton", "ShareButton"})
        EXPECT_EQ(screen["buttons"][name], (Json{{"visible", true}, {"interactable", true}})) << name;
    EXPECT_EQ(screen["buttons"]["MoreGameButton"]["visible"], false);
    EXPECT_EQ(screen["before"]["materials"], Json::array({12, 9, 25}));
    ExpectConverted(report);
    // The third colour began with 25 coins, so it yields at least two diamonds even if the run
    // picked up none of that colour.
    EXPECT_GE(report["diamonds"][2].get<int>(), screen["before"]["diamonds"][2].get<int>() + 2);
    // The whole list is compared, so a skipped, repeated or reordered phase fails too.
    EXPECT_EQ(Events(report, "gameOver", "phase"), (std::vector<std::string>{"Waiting", "Counting", "Done"}));
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

TEST_F(GameOverSimTest, AnAutoplayRunLetsGoAfterItsSecondsAndGoesAllTheWayRound) {
    // This one starts directly in the run's scene, without the clicks through home that Launch
    // puts before its script.
    SimSession session(ParseSimOptions({"--scene", "MainGame", "--data", data.Path().string(), "--autoplay",
                                        "--seconds", "20", "--until-over", "--after-over", "10"}));
    const Json report = session.Run();
    ASSERT_EQ(report["gameState"], "Over");
    // Twenty seconds of autoplay plus the ten after the end add up to 30, so a run that ended
    // early would fall short.
    EXPECT_GE(report["gameTime"].get<double>(), 30.0) << "it played its 20 s, then the game ended the run";
    int comboActions = 0;
    for (const auto& combo : report["airCombos"]) comboActions += combo.get<int>();
    EXPECT_EQ(report["score"], int(report["distance"].get<double>()) + 10 * comboActions);
    EXPECT_EQ(report["bestScore"], report["score"]);
    EXPECT_EQ(report["gameOver"]["phase"], "Done");
    ExpectConverted(report);
}

TEST_F(GameOverSimTest, ScoresAreNullUntilTheScreenHasComputedThem) {
    // With an empty script and only 4.5 seconds, the launch stops while the run is still going.
    const Json report = Launch("", {"--seconds", "4.5"});
    EXPECT_EQ(report["gameState"], "Gaming");
    // Null tells a score not yet computed apart from a real score of 0.
    EXPECT_EQ(report["score"], nullptr);
    EXPECT_EQ(report["bestScore"], nullptr);
    EXPECT_EQ(report["gameOver"]["visible"], false);
    EXPECT_EQ(report["gameOver"]["phase"], "Hidden");
    EXPECT_EQ(report["gameOver"]["before"], nullptr);
}

TEST_F(GameOverSimTest, ASecondLaunchOnTheSameDataKeepsTheBestScoreAndTheMaterials) {
    const Json first = Launch(COMBO_SCRIPT, {"--until-over", "--after-over", "10"});
    ASSERT_EQ(first["gameState"], "Over");
    const Json second = Launch("", {"--until-over", "--after-over", "10"});
    ASSERT_EQ(second["gameState"], "Over");
    // The second score has to be lower, otherwise the best score could come from this run and
    // would prove nothing about what was stored.
    ASSERT_LT(second["score"].get<int>(), first["score"].get<int>()) << "no combo this time";
    EXPECT_EQ(second["bestScore"], first["score"]);
    EXPECT_EQ(second["gameOver"]["texts"]["best"], "Best " + std::to_string(first["score"].get<int>()));
    // The remainder left by the first conversion is what the second screen finds: the coins are
    // neither lost between launches nor converted again.
    EXPECT_EQ(second["gameOver"]["before"]["materials"], first["materials"]);
    EXPECT_EQ(second["gameOver"]["before"]["diamonds"], first["diamonds"]);
    ExpectConverted(second);
}

TEST_F(GameOverSimTest, ReplayStartsASecondRunInTheSameProcessAndHomeLeadsToANewRun) {
    // The buttons are pressed once the first run's count is over.
    const Json plain = Launch("", {"--until-over", "--after-over", "10"});
    ASSERT_EQ(plain["gameOver"]["phase"], "Done");
    // The total time of this measuring launch, ten seconds after the end included, tells the
    // scripts below when to click. They go the same way up to that moment, so their first run has
    // to take the same course.
    const double leave = plain["gameTime"].get<double>();
    // Gives the time that opens a script line, followed by a space: with a leave time of 30, an
    // offset of 1 becomes "31.000000 ".
    const auto at = [leave](double after) { return std::to_string(leave + after) + " "; };
    const std::string seconds = std::to_string(leave + 3);

    const Json replay = Launch(at(0) + "click:UI/GameOverHUD/Panel/ReplayButton\n", {"--seconds", seconds});
    // The second MainGame without a Home between them shows that the replay reloads the run's
    // scene directly.
    EXPECT_EQ(Events(replay, "sceneLoaded", "scene"),
              (std::vector<std::string>{"Entry", "Home", "MainGame", "MainGame"}));
    EXPECT_EQ(replay["gameState"], "Gaming");
    EXPECT_EQ(replay["score"], nullptr) << "the new run's screen has scored nothing yet";
    EXPECT_EQ(replay["gameOver"]["visible"], false);
    // The clicks that lead through home come first in the list, so their count is the index of the
    // click on the replay button.
    EXPECT_EQ(replay["clicks"][test::THROUGH_HOME_CLICKS]["result"], "pressed");

    // The way from home into the new run is scripted from one second after the click, which gives
    // the home scene time to load.
    const Json home =
        Launch(at(0) + "click:UI/GameOverHUD/Panel/HomeButton\n" + test::HomeToRun(leave + 1), {"--seconds", seconds});
    EXPECT_EQ(Events(home, "sceneLoaded", "scene"),
              (std::vector<std::string>{"Entry", "Home", "MainGame", "Home", "MainGame"}));
    EXPECT_EQ(home["gameState"], "Gaming");
    EXPECT_EQ(home["clicks"].back()["result"], "pressed");
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace prism
