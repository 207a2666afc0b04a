// The game sends a run's replay to a board that checks replays: a sim run
// against the real prismrun-leaderboard, both reading a copy of the content
// whose endless-run board requires replays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST(ReplaySubmission, TheGameSendsTheReplayAndTheBoardThatRequiresItTakesTheScore) {
    TempDataDir folder;
    const fs::path content = folder.Path() / "content";
    fs::copy(PRISM_CONTENT_SOURCE, content, fs::copy_options::recursive);
    Json boards = Json::parse(std::ifstream(content / "social" / "boards.json"));
    boards["boards"][0]["verify"] = "require";
    std::ofstream(content / "social" / "boards.json") << boards.dump(2);
    // Before anything reads content: the game, like the server, plays this copy.
    setenv("PRISM_CONTENT_DIR", content.c_str(), 1);
    struct Unset {
        ~Unset() { unsetenv("PRISM_CONTENT_DIR"); }
    } unset;

    leaderboard::ServerProcess server({"--listen", "127.0.0.1:0", "--db", (folder.Path() / "lb.db").string()},
                                      folder.Path() / "server.log", {"PRISM_CONTENT_DIR=" + content.string()});
    ASSERT_TRUE(server.Started()) << server.Log();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/lb/";
    const Json run = SimSession(ParseSimOptions({"--scene", "MainGame", "--data", (folder.Path() / "device").string(),
                                                 "--autoplay", "--seconds", "15", "--until-over", "--after-over", "6",
                                                 "--leaderboard", url}))
                         .Run();
    ASSERT_EQ(run["gameState"], "Over");
    const std::string player = run["social"]["playerId"];
    httplib::Client client = server.Client();
    const auto list = leaderboard::HttpGet(client, "/lb/" + boards["boards"][0]["publicCode"].get<std::string>() + "/pipe");
    EXPECT_EQ(list.body.rfind(player + "|" + std::to_string(run["bestScore"].get<int>()) + "|0|\u2713 ", 0), 0u)
        << list.body << "\n" << server.Log();
    EXPECT_NE(server.Log().find("POST /lb/Tomw\u2026/add-replay/" + player), std::string::npos) << server.Log();
}

}  // namespace
}  // namespace prism
