// Recorded runs played back: a replay gives the recorded run's report, from
// whichever way the run was reached; a replay of other content is refused;
// the store keeps each scene's last and best run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay_codec.hpp"
#include "app/replay_store.hpp"
#include "platform/store/prefs.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"
#include "temp_data_dir.hpp"
#include "through_home.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Plays runs in whole sim sessions and compares their reports: as a rule one session records to a
// file, another plays that file, and Outcome must be equal for both. Sim makes and runs one
// session per call, so what one run hands to the next lies on disk, as a replay file or as a data
// folder passed to several calls. The order of calls matters where a later run needs what an
// earlier one stored, such as an open level or a best run.
Json Sim(const std::vector<std::string>& args) { return SimSession(ParseSimOptions(args)).Run(); }

// What decides a run's standing; a replay must give all of it back.
Json Outcome(const Json& report) {
    // Compared for exact equality, doubles included: a replay has to repeat the run step for step,
    // and one that ends a fraction of a unit away fails.
    return Json{{"score", report["score"]},
                {"distance", report["distance"]},
                {"pickups", report["pickups"]},
                {"airCombos", report["airCombos"]},
                {"deathEffect", report["deathEffect"]},
                {"position", report["position"]}};
}

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary, so the bytes are compared and decoded as stored; a file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplaySimTest : public ::testing::Test {
protected:
    std::string File(const char* name) const { return (dir.Path() / name).string(); }
    TempDataDir dir;
};

TEST_F(ReplaySimTest, AnAutoplayRunReplaysToTheSameReportOnBothEndlessScenes) {
    for (const char* scene : {"MainGame", "EndlessSunset"}) {
        const std::string file = File((std::string(scene) + ".replay").c_str());
        const Json recorded = Sim({"--scene", scene, "--seed", "7", "--autoplay", "--seconds", "60", "--until-over",
                                   "--after-over", "1", "--record", file});
        ASSERT_EQ(recorded["gameState"], "Over") << scene;
        ASSERT_TRUE(recorded["score"].is_number()) << scene;
        EXPECT_EQ(recorded["replay"]["recordedScore"], recorded["score"]) << scene;
        // Only the file is passed: the scene, the seed and the input have to come out of it.
        const Json replayed = Sim({"--replay", file});
        EXPECT_EQ(replayed["scene"], scene);
        EXPECT_EQ(Outcome(replayed), Outcome(recorded)) << scene;
        EXPECT_GT(recorded["distance"].get<double>(), 100) << scene << ": the run was a real one";
    }
}

// A level's run is recorded from its start on the selection screen; its
// replay starts the level straight away, with no payment and whether or not
// the level is open in the store it plays in (a fresh one: level 2 is locked).
TEST_F(ReplaySimTest, ACheckpointLevelRunReplaysStraightIntoItsLevelToTheSameResult) {
    const auto data = dir.Path() / "data";
    // Level 1 finished, and stored by the reload after it, opens level 2 to record.
    const Json opening = Sim({"--scene", "CheckPoint", "--data", data.string(), "--diamonds", "5,5,5", "--level", "1",
                              "--autoplay", "--seconds", "120", "--until-over", "--after-over", "7"});
    // The second case below depends on this: with level 1 unfinished, level 2 would still be
    // locked in this data folder.
    ASSERT_EQ(opening["checkpoint"]["levels"][0]["finished"], 1.0);
    struct Case {
        const char* label;
        const char* name;
    } cases[] = {{"1", "FirstSteps"}, {"2", "LaneDance"}};
    for (const Case& c : cases) {
        const std::string file = File((std::string("level") + c.label + ".replay").c_str());
        const Json recorded = Sim({"--scene", "CheckPoint", "--data", data.string(), "--diamonds", "5,5,5", "--level",
                                   c.label, "--autoplay", "--seconds", "120", "--until-over", "--after-over", "1",
                                   "--record", file});
        ASSERT_EQ(recorded["gameState"], "Over") << c.label;
        EXPECT_EQ(recorded["replay"]["level"], std::stoi(c.label));
        Json result = recorded["checkpoint"]["result"];
        ASSERT_TRUE(result.is_object()) << recorded["checkpoint"];
        // What the store held before the run is not the run's: a replay plays in a store of its own.
        result.erase("originFinished");
        ASSERT_EQ(result["name"], c.name);
        EXPECT_EQ(result["finished"], 1.0) << c.label << ": the level was finished";
        EXPECT_GT(recorded["distance"].get<double>(), 100) << c.label << ": the run was a real one";

        const Json replayed = Sim({"--replay", file});
        EXPECT_EQ(replayed["scene"], "CheckPoint");
        EXPECT_EQ(replayed["replay"]["level"], std::stoi(c.label));
        EXPECT_EQ(Outcome(replayed), Outcome(recorded)) << c.label;
        Json played = replayed["checkpoint"]["result"];
        ASSERT_TRUE(played.is_object()) << replayed["checkpoint"];
        // Erased on this side too: the recording of level 1 found it already finished by the
        // opening run, the replay's fresh store did not, so the field may differ between two equal
        // runs.
        played.erase("originFinished");
        EXPECT_EQ(played, result) << c.label;
        EXPECT_EQ(replayed["diamonds"], Json::array({0, 0, 0})) << c.label << ": nothing was paid";
    }
}

TEST_F(ReplaySimTest, ARunReachedThroughHomeReplaysStraightIntoItsScene) {
    // The scene woke in another frame phase and after other random draws: the
    // replay puts both back.
    const auto script = dir.Path() / "home.txt";
    std::ofstream(script) << test::THROUGH_HOME_TO_RUN
                          << "4.5 key:Space\n4.7 key:A\n4.9 key:Space\n5.1 key:D\n6.0 key:A\n7.3 key:Space\n";
    const std::string file = File("home.replay");
    // A frame of 0.0125 s does not divide the fixed step of 0.02 s, so 8 frames carry 5 steps and
    // the frame phase in which the scene starts matters.
    const Json recorded = Sim({"--seed", "3", "--input", script.string(), "--seconds", "90", "--until-over",
                               "--after-over", "1", "--frame-dt", "0.0125", "--record", file});
    ASSERT_EQ(recorded["gameState"], "Over");
    // Neither the seed nor the frame time is given again; both have to follow from the file.
    const Json replayed = Sim({"--replay", file});
    EXPECT_EQ(Outcome(replayed), Outcome(recorded));
}

TEST_F(ReplaySimTest, AReplayOfOtherContentOrABrokenFileIsRefusedWithTheReason) {
    const std::string file = File("run.replay");
    Sim({"--scene", "MainGame", "--autoplay", "--seconds", "5", "--record", file});
    Replay other = ReplayCodec::Decode(ReadBytes(file));
    // One flipped bit makes the hash that of other content. Encoding the changed replay anew gives
    // the file a checksum that fits, so the refusal must come from the hash and not from the
    // damage check.
    other.contentHash ^= 1;
    const std::string otherFile = File("other.replay");
    std::ofstream(otherFile, std::ios::binary) << ReplayCodec::Encode(other);
    std::string damaged = ReadBytes(file);
    // Changed in the encoded bytes and not encoded again, so the checksum no longer fits; in a
    // file of 400 bytes this is byte 200.
    damaged[damaged.size() / 2] ^= 0x20;
    const std::string damagedFile = File("damaged.replay");
    std::ofstream(damagedFile, std::ios::binary) << damaged;
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {{otherFile, "content version"}, {damagedFile, "checksum"}, {File("none.replay"), "cannot read"}};
    for (const Case& c : cases) {
        try {
            Sim({"--replay", c.file});
            // Reached only if the replay was accepted. It records a failure without leaving the
            // loop, so the remaining files are still tried.
            ADD_FAILURE() << c.file << " was played";
        } catch (const SimUsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The file itself is good, so it is the pairing with --autoplay that is refused here.
    EXPECT_THROW(Sim({"--replay", file, "--autoplay"}), SimUsageError);
}

TEST_F(ReplaySimTest, WatchOnTheGameOverScreenPlaysTheRunAgainAndGivesNothing) {
    const auto script = dir.Path() / "run.txt";
    std::ofstream(script) << "4.5 key:Space\n4.7 key:A\n4.9 key:Space\n5.1 key:D\n";
    const std::vector<std::string> run = {"--scene", "MainGame", "--seed", "5", "--input", script.string()};
    std::vector<std::string> played = run;
    played.insert(played.end(), {"--seconds", "90", "--until-over", "--after-over", "5"});
    const Json first = Sim(played);
    ASSERT_EQ(first["gameState"], "Over");
    // The session stops 5 s after Over, so this is when the run ended: a gameTime of 17 gives 12.
    const double over = first["gameTime"].get<double>() - 5;

    // The same run, then Watch once its coins are converted.
    const auto watchScript = dir.Path() / "watch.txt";
    // The seed and the four key lines must match the first run's exactly; any difference could
    // play another run, and the comparison with first would mean nothing.
    std::ofstream(watchScript) << "4.5 key:Space\n4.7 key:A\n4.9 key:Space\n5.1 key:D\n"
                               << over + 5 << " click:UI/GameOverHUD/Panel/WatchButton\n";
    // There is no --until-over here, as it would end the session at the first Over, before the
    // click. The length has to hold both runs: with over at 12, the click comes at 17 s and the
    // session ends at 36 s, which leaves 19 s for the 12 s run.
    std::vector<std::string> watched = {"--scene", "MainGame", "--seed", "5", "--input", watchScript.string(),
                                        "--seconds", std::to_string(2 * over + 12), "--trace"};
    const Json second = Sim(watched);
    ASSERT_EQ(second["clicks"][0]["result"], "pressed") << second["clicks"];
    int loads = 0;
    for (const auto& e : second["events"]) loads += e["type"] == "sceneLoaded" && e["scene"] == "MainGame";
    EXPECT_EQ(loads, 2) << "the run, then the watched run";
    EXPECT_EQ(second["gameState"], "Over") << "the watched run ended as the run did";
    EXPECT_EQ(Outcome(second), Outcome(first));
    // Both reports are taken after the first run's coins were converted, so equal counts leave no
    // room for a second payout.
    EXPECT_EQ(second["diamonds"], first["diamonds"]) << "watching gives no diamonds and converts no coins";
    EXPECT_EQ(second["bestScore"], first["bestScore"]);
    EXPECT_EQ(second["gameOver"]["phase"], "Done");
}

TEST_F(ReplaySimTest, WatchOnHomePlaysTheBestRunKept) {
    const auto data = dir.Path() / "data";
    const Json best = Sim({"--scene", "MainGame", "--data", data.string(), "--seed", "2", "--autoplay", "--seconds",
                           "20", "--until-over", "--after-over", "3"});
    ASSERT_EQ(best["gameState"], "Over");
    const auto script = dir.Path() / "home.txt";
    // The control panel of the first launches closed first, as a player would.
    std::ofstream(script) << "1.5 click:UI/GameControlPanel/Panel/Close\n2.0 click:UI/HomeHUD/StartPanel/Watch\n";
    // gameTime includes the 3 s after Over, and 5 s more are added: a run that ended at 15 s gives
    // a session of 23 s, of which 21 s remain after the click at 2.0 s.
    const Json watched = Sim({"--scene", "Home", "--data", data.string(), "--input", script.string(), "--seconds",
                              std::to_string(best["gameTime"].get<double>() + 5)});
    ASSERT_EQ(watched["clicks"][1]["result"], "pressed") << watched["clicks"];
    EXPECT_EQ(watched["scene"], "MainGame");
    EXPECT_EQ(watched["gameState"], "Over");
    EXPECT_EQ(Outcome(watched), Outcome(best));

    // Without a kept run there is nothing to watch.
    const auto fresh = dir.Path() / "fresh";
    const Json nothing = Sim({"--scene", "Home", "--data", fresh.string(), "--input", script.string(), "--seconds", "3"});
    // Checked before the second click is read, as indexing past the end of an array in a const
    // Json is undefined.
    ASSERT_EQ(nothing["clicks"].size(), 2u) << nothing["clicks"];
    EXPECT_EQ(nothing["clicks"][1]["result"], "not interactable");
    EXPECT_EQ(nothing["scene"], "Home");
}

TEST_F(ReplaySimTest, AWatchedRunExportsToAFileThatPlaysTheSameRun) {
    const std::string file = File("run.replay");
    const Json recorded = Sim({"--scene", "MainGame", "--seed", "6", "--autoplay", "--seconds", "15", "--until-over",
                               "--after-over", "1", "--record", file});
    const auto data = dir.Path() / "data";
    const auto script = dir.Path() / "export.txt";
    std::ofstream(script) << "1.0 click:UI/ReplayWatch/Panel/Export\n";
    // Here --data is given so that the export lands in a folder the test knows, in replays under
    // it.
    const Json watched = Sim({"--replay", file, "--data", data.string(), "--input", script.string()});
    ASSERT_EQ(watched["clicks"][0]["result"], "pressed") << watched["clicks"];
    std::vector<fs::path> exported;
    for (const auto& entry : fs::directory_iterator(data / "replays")) exported.push_back(entry.path());
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(ReadBytes(exported[0]), ReadBytes(file)) << "the very run that was watched";
    EXPECT_EQ(Outcome(Sim({"--replay", exported[0].string()})), Outcome(recorded));
}

TEST_F(ReplaySimTest, TheStoreKeepsTheLastRunAndTheBestRunOfEachScene) {
    const auto data = dir.Path() / "data";
    const auto script = dir.Path() / "short.txt";
    std::ofstream(script) << "1.0 key:A\n";  // into a block soon after the start
    // The better run goes first. The other way round, the last run would also be the best one, and
    // the test could not tell the two apart.
    const Json longRun = Sim({"--scene", "MainGame", "--data", data.string(), "--autoplay", "--seconds", "30",
                              "--until-over", "--after-over", "1"});
    const Json shortRun = Sim({"--scene", "MainGame", "--data", data.string(), "--input", script.string(),
                               "--seconds", "60", "--until-over", "--after-over", "1"});
    ASSERT_LT(shortRun["score"].get<int>(), longRun["score"].get<int>());
    ASSERT_TRUE(Prefs::OpenDefault(data));
    const auto last = ReplayStore::Last("MainGame");
    const auto best = ReplayStore::Best("MainGame");
    // Let go before the checks: a failing ASSERT leaves the function at once and would otherwise
    // keep this temporary folder's store current for the tests after it.
    Prefs::SetCurrent(nullptr);
    ASSERT_TRUE(last && best);
    EXPECT_EQ(last->score, shortRun["score"]);
    EXPECT_EQ(best->score, longRun["score"]);
    EXPECT_FALSE(ReplayStore::Last("EndlessSunset"));
}

}  // namespace
}  // namespace prism
