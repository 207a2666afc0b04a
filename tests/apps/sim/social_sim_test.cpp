// The social layer in sim runs without a server: which service the start-up
// activates, what the game-over screen asks of the web board, and the
// flags and input actions of the social extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "sim_input_script.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

Json Play(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--scene", "MainGame", "--autoplay", "--seconds", "5", "--until-over",
                                     "--after-over", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return SimSession(ParseSimOptions(args)).Run();
}

TEST(SocialSim, OfflineTheWebServiceIsActiveAndEveryRequestFailsTheSameWayEveryRun) {
    const Json report = Play({});
    const Json& social = report["social"];
    EXPECT_EQ(social["service"], "web");
    EXPECT_TRUE(social["signedIn"]);
    EXPECT_TRUE(social["playerId"].get<std::string>().starts_with("Pemrik_"));
    // A temporary device starts its clock at 2024-01-01 00:00 UTC.
    EXPECT_EQ(social["playerName"], "Player1704067200");
    EXPECT_EQ(social["rankText"], "");
    EXPECT_EQ(social["cachedRank"], 0);
    EXPECT_TRUE(social["leaderboard"].is_null());
    // The best score to the web board, to the active service (the same
    // board), then the list; all refused at once.
    const Json& requests = social["requests"];
    ASSERT_EQ(requests.size(), 3u) << requests;
    EXPECT_NE(requests[0]["url"].get<std::string>().find("/Tomw.../add-pipe/"), std::string::npos) << requests[0];
    EXPECT_EQ(requests[1]["url"], requests[0]["url"]);
    EXPECT_TRUE(requests[2]["url"].get<std::string>().ends_with("/pipe"));
    for (const auto& request : requests) {
        EXPECT_TRUE(request["done"]);
        EXPECT_FALSE(request["ok"]);
        EXPECT_EQ(request["status"], 0);
    }
    EXPECT_EQ(Play({}).dump(), report.dump());
    EXPECT_NE(Play({"--seed", "2"})["social"]["playerId"], social["playerId"]) << "another device";
}

TEST(SocialSim, TheFlagChoosesTheActiveService) {
    const Json none = Play({"--social", "none"})["social"];
    EXPECT_EQ(none["service"], "none");
    EXPECT_FALSE(none["signedIn"]);
    // The web board still gets the best score; without a service no rank is loaded.
    ASSERT_EQ(none["requests"].size(), 1u);
    EXPECT_EQ(none["cachedRank"], 0);

    const Json game = Play({"--social", "game-service"})["social"];
    EXPECT_EQ(game["service"], "game-service");
    EXPECT_TRUE(game["signedIn"]);
    // Its own board holds this player alone: rank 1, cached, nothing to compare yet.
    EXPECT_EQ(game["cachedRank"], 1);
    EXPECT_EQ(game["rankText"], "will be sent when online") << "the web board, offline, did not get the score";
}

TEST(SocialSim, ALeaderboardThatDoesNotAnswerLeavesTheGamePlayable) {
    const Json report = Play({"--leaderboard", "http://127.0.0.1:9/lb/"});
    EXPECT_EQ(report["gameState"], "Over");
    EXPECT_EQ(report["social"]["rankText"], "");
    for (const auto& request : report["social"]["requests"]) {
        EXPECT_TRUE(request["done"]);
        EXPECT_FALSE(request["ok"]);
    }
}

TEST(SocialSim, BadFlagsAndActionsAreRefusedNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        const char* fault;
    };
    const Case cases[] = {
        {{"--social", "facebook"}, "--social needs web, game-service or none"},
        {{"--social"}, "--social needs a value"},
        {{"--leaderboard", "http://127.0.0.1:8420/"}, "ending in /lb/"},
        {{"--leaderboard", "ftp://host/lb/"}, "ending in /lb/"},
    };
    for (const Case& c : cases) {
        try {
            ParseSimOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const SimUsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    const auto actions = ParseSimInputScript("1 type:Neo Runner\n2 backspace:3\n", "in");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, SimInputAction::Kind::Type);
    EXPECT_EQ(actions[0].argument, "Neo Runner");
    EXPECT_EQ(actions[1].kind, SimInputAction::Kind::Backspace);
    EXPECT_EQ(actions[1].count, 3);
    for (const char* bad : {"1 type:", "1 backspace:0", "1 backspace:x", "1 backspace:2.5"})
        EXPECT_THROW(ParseSimInputScript(bad, "in"), SimUsageError) << bad;
}

TEST(SocialSim, TypingWithNoInputFieldShownIsReported) {
    const std::string script = testing::TempDir() + "/type.txt";
    FILE* file = std::fopen(script.c_str(), "w");
    std::fputs("1 type:x\n", file);
    std::fclose(file);
    Play({"--input", script});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "type:x refused: no input field is shown"));
}

}  // namespace
}  // namespace prism
