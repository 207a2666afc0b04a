// Scores a board can trust: prismrun-leaderboard plays the replay sent with
// a score (add-replay) with the game's own code, and its boards' rule says
// what that counts for. Genuine replays come from sim runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay_codec.hpp"
#include "leaderboard/replay_verifier.hpp"
#include "load/server_process.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The game's boards file with the endless run's board requiring replays
// and the sunset's marking them.
fs::path BoardsWithRules(const fs::path& folder) {
    // Only a copy is changed, and boards are picked by position. SetUpTestSuite reads their codes
    // by the same positions, so a new order in the boards file must be followed in both places.
    std::ifstream in(PRISM_BOARDS_FILE);
    Json boards = Json::parse(in);
    boards["boards"][0]["verify"] = "require";
    boards["boards"][1]["verify"] = "mark";
    const fs::path file = folder / "boards.json";
    // The temporary stream closes with this statement, so the file is complete before its path is
    // handed out.
    std::ofstream(file) << boards.dump();
    return file;
}

// One recorded run serves all the tests, as playing it is needed only once. Each test starts a
// server of its own with a database and log named after it, so the scores of one test do not turn
// up in the lists of another.
class VerifiedScores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first because the replay and the boards file are written into it.
        folder.emplace();
        const std::string file = (folder->Path() / "run.replay").string();
        // Autoplay lets go after 20 seconds and the game then runs on to Over and one second more.
        // The session is a temporary that is gone after this statement, before the recorded file
        // is read.
        const Json report = SimSession(ParseSimOptions({"--scene", "MainGame", "--autoplay", "--seconds", "20",
                                                        "--until-over", "--after-over", "1", "--record", file}))
                                .Run();
        score = report["score"];
        std::ifstream in(file, std::ios::binary);
        replay = std::string(std::istreambuf_iterator<char>(in), {});
        boards = BoardsWithRules(folder->Path());
        std::ifstream boardsIn(boards);
        const Json config = Json::parse(boardsIn);
        // Private codes go into requests that add scores, public codes into requests that read a
        // list.
        requireCode = config["boards"][0]["privateCode"];
        requireList = config["boards"][0]["publicCode"];
        markCode = config["boards"][1]["privateCode"];
        markList = config["boards"][1]["publicCode"];
        offCode = config["boards"][3]["privateCode"];
    }
    static void TearDownTestSuite() { folder.reset(); }

    // Port 0 lets the system choose a free port, so servers do not collide. The queue length is a
    // parameter so that a test can ask for no queue.
    static leaderboard::ServerProcess Start(const std::string& name, const std::string& queue = "8") {
        return leaderboard::ServerProcess({"--listen", "127.0.0.1:0", "--boards", boards.string(), "--db",
                                           (folder->Path() / (name + ".db")).string(), "--verify-workers", "2",
                                           "--verify-queue", queue},
                                          folder->Path() / (name + ".log"));
    }
    // The name goes in twice, as the entry's key and as the text shown with it, where the server
    // puts its mark. The result is empty if no answer came, so test it before reading the status.
    static httplib::Result Post(const leaderboard::ServerProcess& server, const std::string& code,
                                const std::string& name, int claimed, const std::string& body) {
        return server.Client().Post(("/lb/" + code + "/add-replay/" + name + "/" + std::to_string(claimed) + "/0/" + name)
                                        .c_str(),
                                    body, "application/octet-stream");
    }
    // Status and body come back as one string, such as "200 OK", so a single comparison checks
    // both.
    static std::string Get(const leaderboard::ServerProcess& server, const std::string& target) {
        auto result = server.Client().Get(target.c_str());
        return result ? std::to_string(result->status) + " " + result->body : "no answer";
    }
    // The genuine replay with one step's request changed, resealed so only the run differs.
    // A replay of idle steps far beyond what the server plays.
    static std::string TooLong() {
        Replay longer = ReplayCodec::Decode(replay);
        // One run-length entry adds all the idle steps, so the upload stays small while the steps,
        // together with those already recorded, exceed the limit.
        longer.runs.push_back({uint32_t(leaderboard::ReplayVerifier::MAX_REPLAY_STEPS), {}});
        return ReplayCodec::Encode(longer);
    }
    // Changes the first run whose click is 1 and encodes the result again, so the replay is well
    // formed and can only be refused for what it plays to. It needs a recording with such a run in
    // it.
    static std::string Tampered() {
        Replay changed = ReplayCodec::Decode(replay);
        for (ReplayRun& run : changed.runs)
            if (run.request.click == 1) {
                run.request = {1, 0};
                break;
            }
        return ReplayCodec::Encode(changed);
    }

    static inline std::optional<TempDataDir> folder;
    static inline int score = 0;
    static inline std::string replay;
    static inline fs::path boards;
    static inline std::string requireCode, requireList, markCode, markList, offCode;
};

TEST_F(VerifiedScores, ABoardThatRequiresReplaysTakesOnlyTheScoreItsReplayPlaysTo) {
    auto server = Start("require");
    ASSERT_TRUE(server.Started()) << server.Log();
    struct Case {
        const char* what;
        std::string name;
        int claimed;
        std::string body;
        int status;
    } cases[] = {
        {"the genuine score", "genuine", score, replay, 200},
        {"one point more", "raised", score + 1, replay, 403},
        {"a tampered replay", "tampered", score, Tampered(), 403},
        {"a damaged replay", "damaged", score, replay.substr(0, replay.size() - 3), 403},
        {"a replay longer than the server plays", "long", score, TooLong(), 403},
        {"no replay", "empty", score, "", 400},
    };
    for (const Case& c : cases) {
        auto result = Post(server, requireCode, c.name, c.claimed, c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    }
    EXPECT_EQ(Get(server, "/lb/" + requireCode + "/add/plain/99999"),
              "403 this board takes only scores with their replay (add-replay)");
    const std::string list = Get(server, "/lb/" + requireList + "/pipe");
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. It covers the status that Get puts in front and the check mark before the shown
    // name.
    EXPECT_EQ(list.rfind("200 genuine|" + std::to_string(score) + "|0|\u2713 genuine|", 0), 0u) << list;
    EXPECT_EQ(list.find('\n'), list.size() - 1) << "one entry only: " << list;
}

TEST_F(VerifiedScores, ABoardThatMarksTakesEveryScoreAndMarksTheReproducedOnes) {
    auto server = Start("mark");
    ASSERT_TRUE(server.Started()) << server.Log();
    // The endless run's replay does not count for the sunset's board: taken unmarked.
    EXPECT_EQ(Post(server, markCode, "elsewhere", score, replay)->status, 200);
    // The shown text is a percent-encoded check mark and a space before the name, the same mark
    // the server itself gives to verified scores.
    EXPECT_EQ(Get(server, "/lb/" + markCode + "/add/faker/5/0/%E2%9C%93%20faker"), "200 OK");
    const std::string list = Get(server, "/lb/" + markList + "/pipe");
    EXPECT_NE(list.find("|elsewhere|"), std::string::npos) << list;
    EXPECT_NE(list.find("|faker|"), std::string::npos) << "a mark a client sends is dropped: " << list;
    // Neither entry has earned a mark: one came with another board's replay, the other with none.
    EXPECT_EQ(list.find("\u2713"), std::string::npos) << list;
    // The public commands of a board that does not verify are as they were.
    EXPECT_EQ(Get(server, "/lb/" + offCode + "/add/anyone/12"), "200 OK");
    EXPECT_EQ(Post(server, offCode, "anyone", 13, replay)->status, 200) << "off: the replay is not played";
}

TEST_F(VerifiedScores, AFullQueueAnswers429AndTooLargeAReplayIsRefused) {
    // With a queue of 0 even the first replay finds no place, which brings out the busy answer
    // without having to race the workers.
    auto server = Start("busy", "0");
    ASSERT_TRUE(server.Started()) << server.Log();
    auto busy = Post(server, requireCode, "busy", score, replay);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 429);
    EXPECT_EQ(busy->get_header_value("Retry-After"), "1");
    // 65 * 1024 is 66560 bytes. The answer is 413 although the queue is as full as before, so the
    // size is judged ahead of the queue.
    auto huge = Post(server, requireCode, "huge", score, std::string(65 * 1024, 'x'));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
}

}  // namespace
}  // namespace prism
