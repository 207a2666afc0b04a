// Runs the prismrun-sim program itself, as scripts and tools do.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "temp_dir.hpp"
#include "through_home.hpp"

namespace prism {
namespace {
namespace fs = std::filesystem;

// What one run of the program left behind. The exit code stays -1 when the program could not be
// started or did not exit normally.
struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // Parses the output anew on each call and throws when it is not JSON, so most tests assert the
    // exit code first and show stderr if it is wrong.
    nlohmann::json Report() const { return nlohmann::json::parse(out); }
};

// Gives each test a temporary folder of its own, where its scripts, stores and copied content go.
// Sim may be called several times in a test; each call overwrites the stderr file of the one
// before, so the text is kept in the SimRun.
class SimProgram : public ::testing::Test {
protected:
    // `env` is prefixed to the command ("TMPDIR=... ").
    SimRun Sim(const std::string& args, const std::string& env = "") {
        fs::path errFile = folder.path / "stderr.txt";
        // The pipe of popen carries stdout only, so stderr goes to a file. The arguments reach the
        // shell as they are, and callers must put quotes around paths themselves.
        std::string command = env + "'" + PRISMRUN_SIM + "' " + args + " 2>'" + errFile.string() + "'";
        SimRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot start " << command;
            return run;
        }
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        // pclose waits for the program to end, so the stderr file is complete when it is read
        // below. It returns a wait status, from which the exit code still has to be taken.
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        run.err = ss.str();
        return run;
    }
    test::TempDir folder;
};

TEST_F(SimProgram, TheEntrySceneHandsOverToHomeAndAPlayerClicksIntoARun) {
    SimRun home = Sim("--scene Entry --seconds 5");
    ASSERT_EQ(home.exitCode, 0) << home.err;
    EXPECT_NE(home.out.find("\"scene\":\"Home\""), std::string::npos) << home.out;
    auto report = home.Report();
    // 5 s at the default 60 frames a second.
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["gameTime"], 5.0);
    EXPECT_EQ(report["gameState"], nullptr) << "no run before a card starts one";
    EXPECT_EQ(report["home"]["panel"], "start");
    EXPECT_EQ(report["home"]["controlPanel"], true) << "a first launch explains the controls";
    EXPECT_EQ(report["paused"], true) << "and holds game time while it does";
    // Fixed steps run at 50 a second, so 5 s without a pause would give 250; fewer shows that the
    // panel really held the game.
    EXPECT_LT(report["fixedSteps"].get<int>(), 250);
    EXPECT_FALSE(report.contains("events"));

    // The same start and length as above, but now with input that goes through the home screen, so
    // the difference in the report comes from the clicks.
    auto input = folder.Write("in.txt", test::THROUGH_HOME_TO_RUN);
    SimRun run = Sim("--scene Entry --seconds 5 --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    report = run.Report();
    EXPECT_EQ(report["scene"], "MainGame");
    EXPECT_EQ(report["gameState"], "Gaming");
    EXPECT_EQ(report["paused"], false);
    EXPECT_EQ(report["home"]["cardScene"], "MainGame");
}

TEST_F(SimProgram, SameSeedAndInputsGiveTheSameReport) {
    auto input = folder.Write("in.txt", "0.5 pause\n1.0 resume\n1.2 background\n");
    const std::string args = "--seed 7 --seconds 3 --trace --input '" + input.string() + "'";
    SimRun first = Sim(args);
    SimRun second = Sim(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Compares the whole output as text, trace included, so anything taken from the wall clock or
    // from a random source without the seed would show up here.
    EXPECT_EQ(first.out, second.out);
}

TEST_F(SimProgram, TheTraceListsSceneLoadsStatesAndLogLines) {
    auto input = folder.Write("in.txt", test::THROUGH_HOME_TO_RUN);
    SimRun run = Sim("--scene Entry --seconds 4 --trace --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Kept as a copy, because Report returns a temporary.
    const auto traced = run.Report()["events"];
    ASSERT_TRUE(traced.is_array());
    // The ad networks', the HUD's, the home screen's, the clicks' and the
    // pause switch's events have their own tests; info lines (a first
    // launch's player name and analytics) and warnings say nothing about the order.
    auto events = nlohmann::json::array();
    for (const auto& e : traced) {
        const std::string type = e["type"].get<std::string>();
        // Drops the kinds named above. Log lines of any other level, such as errors, stay in and
        // would break the expected order.
        if (type != "ad" && type != "click" && type != "paused" && !type.starts_with("hud") && !type.starts_with("home") &&
            !(type == "log" && (e["level"] == "info" || e["level"] == "warning")))
            events.push_back(e);
    }
    std::vector<std::string> seen;
    for (auto& e : events) {
        ASSERT_TRUE(e.contains("frame") && e.contains("time")) << e;
        // Only events that have a scene carry its name here, so the two gameState entries look
        // alike and are told apart by their "to" member below.
        seen.push_back(e["type"].get<std::string>() + (e.contains("scene") ? ":" + e["scene"].get<std::string>() : ""));
    }
    // The main game starts its run on its first frame; the player lands soon after.
    const std::vector<std::string> expected = {"sceneLoaded:Entry", "sceneLoaded:Home", "sceneLoaded:MainGame",
                                               "gameState",         "gameState",        "playerState",
                                               "playerState"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(events[3]["to"], "Inited");
    EXPECT_EQ(events[4]["to"], "Gaming");
    // The run is set up in the very frame that loaded the main game, not one later.
    EXPECT_EQ(events[2]["frame"], events[3]["frame"]);
}

TEST_F(SimProgram, PauseStopsFixedStepsUntilResume) {
    auto input = folder.Write("in.txt", "# half a second of pause\n0.5 pause\n1.0 resume\n");
    SimRun run = Sim("--scene MainGame --seconds 2 --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Of the 2 s, half a second is paused: 1.5 s at 50 steps a second gives 75. The reported
    // gameTime below still covers the full 2 s.
    EXPECT_EQ(run.Report()["fixedSteps"], 75);
    EXPECT_EQ(run.Report()["gameTime"], 2.0);
}

TEST_F(SimProgram, StartingInAnotherSceneStillHasTheSharedObjects) {
    auto input = folder.Write("in.txt", "0.5 pause\n");
    SimRun run = Sim("--scene MainGame --seconds 1 --trace --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = run.Report();
    EXPECT_EQ(report["scene"], "MainGame");
    // The pause at 0.5 s is never lifted, so only the first half second steps: 0.5 times 50 is 25.
    // A pause that had no effect would give 50.
    EXPECT_EQ(report["fixedSteps"], 25) << "the Game preload paused the game";
    for (auto& e : report["events"])
        EXPECT_TRUE(e["type"] != "log" || e["level"] == "info") << "no warning such as a missing Game: " << e;
}

TEST_F(SimProgram, TheDataFolderHoldsTheStoreAndTheDefaultLeavesNothingBehind) {
    fs::path data = folder.path / "device";
    // The first run creates the folder and the store; the second one has to open what the first
    // left.
    ASSERT_EQ(Sim("--seconds 0.5 --data '" + data.string() + "'").exitCode, 0);
    EXPECT_TRUE(fs::exists(data / "prismrun.db"));
    ASSERT_EQ(Sim("--seconds 0.5 --data '" + data.string() + "'").exitCode, 0) << "the same device again";

    fs::path tmp = folder.path / "tmp";
    // TMPDIR must exist before the run. As it belongs to this test alone, anything found in it
    // afterwards was left by the sim.
    fs::create_directories(tmp);
    ASSERT_EQ(Sim("--seconds 0.5", "TMPDIR='" + tmp.string() + "' ").exitCode, 0);
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(SimProgram, BadCallsExitWithCode2AndOneLine) {
    auto malformed = folder.Write("bad.txt", "# comment\n\n0.5 pause\n1 jump\n");
    struct Case {
        std::string args;
        const char* fragment;
    };
    const Case cases[] = {
        {"--bogus", "unknown flag"},
        {"--seed", "--seed needs a value"},
        {"--seconds x", "--seconds"},
        {"--scene Nowhere", "unknown scene \"Nowhere\""},
        {"--input /nonexistent/in.txt", "cannot read the input file"},
        {"--input '" + malformed.string() + "'", "line 4: unknown action \"jump\""},
    };
    for (const auto& c : cases) {
        SimRun run = Sim(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        // No report on stdout, so a tool that reads it cannot take a refused call for a run.
        EXPECT_TRUE(run.out.empty()) << c.args;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.args << ": " << run.err;
        // Counting newlines checks that the message is a single line with its ending, not a
        // message followed by the whole help.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.args << ": " << run.err;
    }
}

// The run is made and reported, but a program that did not do what was
// asked must not say it did.
TEST_F(SimProgram, ASceneThatCannotBeBuiltExitsWithCode1AndItsReason) {
    // Breaks a copy, since the content folder of the build is shared with the other tests. The
    // environment variable of the same name as the macro points the program at that copy.
    const fs::path content = folder.path / "content";
    fs::copy(PRISM_CONTENT_DIR, content, fs::copy_options::recursive);
    // Replaces the copied scene with JSON that stops in the middle of an object.
    folder.Write("content/scenes/main_game.json", "{\"camera\": 12");
    SimRun run = Sim("--scene MainGame --seconds 5", "PRISM_CONTENT_DIR='" + content.string() + "' ");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("prismrun-sim: failed: the scene \"MainGame\" could not be built: scene config "
                           "scenes/main_game.json"),
              std::string::npos)
        << run.err;
    // Out of the 300 frames that 5 s would take. The report is still printed and can be parsed
    // although the exit code is 1.
    EXPECT_LT(run.Report()["frames"].get<int>(), 5) << "the run stops at the failed scene";
}

// Content is checked as it loads, and a fault names the file and the member.
TEST_F(SimProgram, BrokenContentStopsTheStartNamingTheFileAndTheMember) {
    const fs::path content = folder.path / "content";
    struct Case {
        const char* file;
        const char* text;  // null: the file is missing
        const char* fragment;
    };
    // Each fragment gives the file first and then the path to the member, with the index in a
    // list, as in coins[0].value. The bad value may be repeated after it, as in "got -3".
    const Case cases[] = {
        {"ads/app_config.json", nullptr, "ads/app_config.json"},
        {"ads/app_config.json", "{}", "ads/app_config.json: iOSAppId: required, but missing"},
        {"ads/app_config.json", R"({"iOSAppId":"1","androidPackageName":"","appStoreLinkFormat":"x"})",
         "ads/app_config.json: androidPackageName: expected a non-empty string"},
        {"world/templates.json", R"({"coins":[{"name":"Coin","value":-3}]})",
         "world/templates.json: coins[0].value: expected 0 or more, got -3"},
        {"ads/local_ads.json", R"({"localAds":[{"text":"t","buttonText":"b","url":"https://a.example"}]})",
         "ads/local_ads.json: localAds[0].title: required, but missing"},
        {"ads/local_ads.json", R"({"localAds":[{"title":"A","text":"t","buttonText":"b"}]})",
         "ads/local_ads.json: localAds[0]: needs an androidPkgId or a url to open"},
        {"ads/local_ads.json", R"({"localAds":[{"title":"A","text":"t","buttonText":"b","androidPkgId":"not a package"}]})",
         "ads/local_ads.json: localAds[0].androidPkgId: expected a package name"},
        {"ads/local_ads.json", R"({"localAds":[{"title":"A","text":"t","buttonText":"b","url":"ftp://a.example/game"}]})",
         "ads/local_ads.json: localAds[0].url: expected an http or https address"},
        {"ui/style.json", nullptr, "ui/style.json"},
        {"ui/style.json", R"({"palette": [{"name": "ink", "color": [0, 0, 0]}], "cornerRadius": "round"})",
         "ui/style.json: cornerRadius: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.text ? c.text : "missing"));
        // Starts every case from a whole copy; otherwise the fault of an earlier case would still
        // be there and could be reported in place of the one under test.
        fs::remove_all(content);
        fs::copy(PRISM_CONTENT_DIR, content, fs::copy_options::recursive);
        if (c.text)
            folder.Write("content/" + std::string(c.file), c.text);
        else
            fs::remove(content / c.file);
        SimRun run = Sim("--scene MainGame --seconds 2", "PRISM_CONTENT_DIR='" + content.string() + "' ");
        // Broken content ends with code 1, like a scene that cannot be built; code 2 is for calls
        // the program cannot accept.
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
    }
}

TEST_F(SimProgram, AStoreThatRefusesTheGamesWritesExitsWithCode1) {
    const fs::path data = folder.path / "device";
    // This short run creates the store, because the triggers below can only be added to a prefs
    // table that exists.
    ASSERT_EQ(Sim("--seconds 0.2 --data '" + data.string() + "'").exitCode, 0);
    // As a full disk would: every write the game makes from now on fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prismrun.db").c_str(), &db), SQLITE_OK);
    // RAISE(ABORT) makes the statement that fired the trigger fail with the given text. Reads are
    // untouched, so the program can still open the store and play, and meets the failure only when
    // it inserts or updates a preference.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER full_insert BEFORE INSERT ON prefs "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END; "
                           "CREATE TRIGGER full_update BEFORE UPDATE ON prefs "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the program starts, so that this connection cannot stand in its way; the
    // triggers are part of the database file and stay.
    sqlite3_close(db);
    // The run's end stores the best score and the coins converted at game over.
    SimRun run = Sim("--autoplay --until-over --seconds 20 --data '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The reason given by the database has to reach stderr along with the program's own message,
    // so a user learns why the write failed.
    EXPECT_NE(run.err.find("database or disk is full"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("prismrun-sim: failed: the store refused"), std::string::npos) << run.err;
    // The refused writes change the exit code but do not cost the user the report.
    EXPECT_TRUE(run.Report().is_object());
}

}  // namespace
}  // namespace prism
