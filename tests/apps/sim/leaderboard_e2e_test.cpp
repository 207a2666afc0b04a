// The game against a real leaderboard server: prismrun-leaderboard on a
// free loopback port with the game's own boards file, and sim runs of two
// players (two data folders) that play to game over, open the leaderboard
// screen from the game-over screen and rename a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "load/server_process.hpp"
#include "platform/ui/rich_text.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Rank-button clicks once a second, half a second past: the first after
// the game-over screen opens the leaderboard, the earlier ones find the
// screen hidden and the later ones find it covered.
std::string RankClicks(double until) {
    std::string script;
    for (int t = 1; t <= int(until); ++t) script += std::to_string(t) + ".5 click:UI/GameOverHUD/Panel/RankButton\n";
    return script;
}

class LeaderboardEndToEnd : public ::testing::Test {
protected:
    LeaderboardEndToEnd()
        : server({"--listen", "127.0.0.1:0", "--boards", PRISM_BOARDS_FILE, "--db", (folder.Path() / "lb.db").string()},
                 folder.Path() / "server.log") {
        fs::create_directories(folder.Path() / "first");
        fs::create_directories(folder.Path() / "second");
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(server.Port()) + "/lb/"; }

    // A run of the player on folder `who`: the autoplay lets go after
    // `seconds`, so the run ends; the sim goes on `afterOver` s after Over.
    Json Play(const std::string& who, double seconds, const std::string& extraScript = "", int afterOver = 6) {
        const fs::path script = folder.Path() / (who + ".txt");
        std::ofstream(script) << RankClicks(seconds + 30) << extraScript;
        return SimSession(ParseSimOptions({"--scene", "MainGame", "--data", (folder.Path() / who).string(),
                                           "--autoplay", "--seconds", std::to_string(seconds), "--until-over",
                                           "--after-over", std::to_string(afterOver), "--leaderboard", BaseUrl(), "--input",
                                           script.string()}))
            .Run();
    }

    static std::vector<std::string> Names(const Json& social) {
        std::vector<std::string> names;
        for (const auto& row : social["leaderboard"]["rows"]) names.push_back(row["name"]);
        return names;
    }

    TempDataDir folder;
    leaderboard::ServerProcess server;
};

TEST_F(LeaderboardEndToEnd, TwoPlayersRankEachOtherAndABetterRunMovesUp) {
    ASSERT_TRUE(server.Started()) << server.Log();

    // The first player sets the first score: ranked 1, nothing to compare with yet.
    const Json first = Play("first", 20);
    ASSERT_EQ(first["gameState"], "Over");
    const Json firstSocial = first["social"];
    EXPECT_EQ(firstSocial["service"], "web");
    EXPECT_EQ(firstSocial["rankText"], "");
    EXPECT_EQ(firstSocial["cachedRank"], 1);
    const int firstScore = first["bestScore"];

    // The second player scores less: ranked 2 (shown from its second game on).
    const Json second = Play("second", 10);
    const int secondScore = second["bestScore"];
    ASSERT_LT(secondScore, firstScore);
    EXPECT_EQ(second["social"]["rankText"], "");
    EXPECT_EQ(second["social"]["cachedRank"], 2);
    const Json again = Play("second", 5);
    EXPECT_EQ(again["bestScore"], secondScore);
    const Json& shown = again["social"];
    EXPECT_EQ(shown["rankText"], " <color=white>2</color>");
    EXPECT_EQ(again["gameOver"]["texts"]["rank"], " 2");

    // Its leaderboard screen lists both, best first, its own row highlighted.
    ASSERT_TRUE(shown["leaderboard"].is_object()) << shown;
    EXPECT_EQ(shown["leaderboard"]["title"], "Endless Run");
    EXPECT_TRUE(shown["leaderboard"]["tips"].is_null());
    const Json& rows = shown["leaderboard"]["rows"];
    ASSERT_EQ(rows.size(), 2u) << rows;
    EXPECT_EQ(rows[0]["playerId"], firstSocial["playerId"]);
    EXPECT_EQ(rows[0]["name"], firstSocial["playerName"]);
    EXPECT_EQ(rows[0]["score"], firstScore);
    EXPECT_EQ(rows[0]["rank"], "1");
    EXPECT_FALSE(rows[0]["self"]);
    EXPECT_EQ(rows[1]["playerId"], shown["playerId"]);
    EXPECT_EQ(rows[1]["score"], secondScore);
    EXPECT_EQ(rows[1]["rank"], "2");
    EXPECT_TRUE(rows[1]["self"]);
    EXPECT_EQ(rows[1]["info"], "<color=#DB9019>" + RichText::Escape(shown["playerName"].get<std::string>()) +
                                   "</color>\n" + std::to_string(secondScore));
    EXPECT_EQ(rows[1]["picture"], "Diamond") << "a player of this game";

    // A run that beats the first player moves the second up: 2 to 1, in red.
    const Json better = Play("second", 30);
    ASSERT_GT(better["bestScore"].get<int>(), firstScore);
    EXPECT_EQ(better["social"]["rankText"], "<color=white>1</color> <color=red> \xE2\x86\x91 1</color>");
    EXPECT_EQ(better["gameOver"]["texts"]["rank"], "1  \xE2\x86\x91 1");
    EXPECT_EQ(better["social"]["cachedRank"], 1);
    EXPECT_EQ(Names(better["social"]),
              (std::vector<std::string>{better["social"]["playerName"], firstSocial["playerName"]}));

    // Every request went to the server and was answered, private codes shortened.
    for (const auto& request : better["social"]["requests"]) {
        const std::string url = request["url"];
        if (!url.starts_with(BaseUrl())) continue;
        EXPECT_TRUE(request["ok"]) << request;
        EXPECT_EQ(url.find("TomwxRU_RKAz6NBR9EW_qEmZwiw26i30hv_1W82fiY4l"), std::string::npos) << url;
    }
}

TEST_F(LeaderboardEndToEnd, ANameEditedOnTheLeaderboardScreenGoesWithTheNextScore) {
    ASSERT_TRUE(server.Started()) << server.Log();
    const Json first = Play("first", 10);
    const std::string oldName = first["social"]["playerName"];
    // Once the leaderboard screen is open (the run ends about 9 s in): the
    // name editor, the old name erased and a new one typed, then confirmed.
    const std::string edit = "12 click:UI/LeaderboardPanel/Frame/EditNameButton\n13 backspace:" +
                             std::to_string(oldName.size()) + "\n14 type:Neo Runner\n" +
                             "15 click:UI/LeaderboardPanel/Frame/EditPlayerNamePanel/Box/ConfirmButton\n";
    const Json renamed = Play("first", 5, edit, 10);
    EXPECT_EQ(renamed["social"]["playerName"], "Neo Runner");
    EXPECT_FALSE(renamed["social"]["leaderboard"]["editingName"]);
    // The next game sends the new name with its score, and the player's own
    // row shows it.
    const Json next = Play("first", 5);
    EXPECT_EQ(next["social"]["leaderboard"]["rows"][0]["name"], "Neo Runner") << next["social"];
    bool sentNewName = false;
    for (const auto& request : next["social"]["requests"])
        sentNewName = sentNewName || request["url"].get<std::string>().ends_with("/0/Neo%20Runner");
    EXPECT_TRUE(sentNewName) << next["social"]["requests"];
}

// A first finish of a checkpoint level raises the total checkpoint score,
// which goes to the server's checkpoint board; the selection screen's Rank
// button then shows that board with the player on it.
TEST_F(LeaderboardEndToEnd, TheTotalCheckpointScoreReachesItsBoard) {
    ASSERT_TRUE(server.Started()) << server.Log();
    const fs::path script = folder.Path() / "rank.txt";
    std::ofstream(script) << "47 click:UI/SelectCheckPointPanel/RankButton\n";
    const Json run = SimSession(ParseSimOptions({"--scene", "CheckPoint", "--data", (folder.Path() / "first").string(),
                                                 "--level", "1", "--diamonds", "5,5,5", "--autoplay", "--seconds",
                                                 "50", "--leaderboard", BaseUrl(), "--input", script.string()}))
                         .Run();
    const int total = run["checkpoint"]["CheckPointScore"];
    ASSERT_GT(total, 0) << run["checkpoint"];
    ASSERT_EQ(run["clicks"][0]["result"], "pressed") << run["clicks"];
    const Json& board = run["social"]["leaderboard"];
    ASSERT_TRUE(board.is_object()) << run["social"];
    EXPECT_EQ(board["title"], "Checkpoint Score");
    ASSERT_EQ(board["rows"].size(), 1u) << board;
    EXPECT_EQ(board["rows"][0]["score"], total);
    EXPECT_TRUE(board["rows"][0]["self"]);
}

}  // namespace
}  // namespace prism
