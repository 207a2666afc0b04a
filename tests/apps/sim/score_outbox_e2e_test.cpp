// Scores that arrive: a score made while the leaderboard server is down
// waits in the game's outbox, across a restart of the game, and reaches the
// board exactly once when the server is back. Sim launches on one --data
// folder against the real prismrun-leaderboard.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "load/server_process.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ScoreOutboxEndToEnd : public ::testing::Test {
protected:
    leaderboard::ServerProcess StartServer(const std::string& listen, const std::string& log) {
        return leaderboard::ServerProcess({"--listen", listen, "--boards", PRISM_BOARDS_FILE, "--db",
                                           (folder.Path() / "lb.db").string()},
                                          folder.Path() / log);
    }
    Json Launch(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--data", (folder.Path() / "device").string(), "--leaderboard", url};
        args.insert(args.end(), extra.begin(), extra.end());
        return SimSession(ParseSimOptions(args)).Run();
    }

    TempDataDir folder;
    std::string url;
};

TEST_F(ScoreOutboxEndToEnd, AScoreMadeWhileTheServerIsDownReachesTheBoardOnceAfterARestart) {
    int port = 0;
    {
        // A port that a server had: free again, so the game finds it refused.
        auto probe = StartServer("127.0.0.1:0", "probe.log");
        ASSERT_TRUE(probe.Started()) << probe.Log();
        port = probe.Port();
        ASSERT_EQ(probe.Stop(SIGTERM), 0);
    }
    url = "http://127.0.0.1:" + std::to_string(port) + "/lb/";

    const Json offline = Launch({"--scene", "MainGame", "--autoplay", "--seconds", "15", "--until-over",
                                 "--after-over", "7"});
    ASSERT_EQ(offline["gameState"], "Over");
    const int score = offline["bestScore"];
    EXPECT_NE(offline["social"]["rankText"].get<std::string>().find("will be sent when online"), std::string::npos)
        << offline["social"];
    const std::string player = offline["social"]["playerId"];

    auto server = StartServer("127.0.0.1:" + std::to_string(port), "server.log");
    ASSERT_TRUE(server.Started()) << server.Log();
    // The next launch, the game restarted: it sends the waiting score.
    Launch({"--scene", "Home", "--seconds", "3"});
    // And the one after: nothing waits any more.
    Launch({"--scene", "Home", "--seconds", "3"});

    httplib::Client client = server.Client();
    const leaderboard::HttpReply list = leaderboard::HttpGet(client, "/lb/7ebd849557094e96e9dc547b/pipe");
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.body.rfind(player + "|" + std::to_string(score) + "|", 0), 0u) << list.body;
    EXPECT_EQ(Count(list.body, "\n"), 1u) << list.body;
    const std::string log = server.Log();
    // The endless board's private code, as the log shortens it.
    EXPECT_EQ(Count(log, "/lb/Tomw\u2026/add-pipe/" + player + "/"), 1u) << "the score is sent exactly once:\n" << log;
}

}  // namespace
}  // namespace prism
