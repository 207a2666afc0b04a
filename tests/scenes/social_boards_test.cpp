// The boards of content/social/boards.json, how a broken file is told, and
// the web leaderboard object the start-up makes from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/json/json_record.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/social_boards.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/social_platform_center.hpp"
#include "ui/game_over_hud_controller.hpp"

namespace prism {
namespace {

// Checks the shipped board list, the refusal of broken board records, and the path from the
// content to running objects. The broken records are read from text in the test, so they do not
// depend on the content file. In the start-up test each board of the content must become a client
// of the web platform, found by its public code, and the game over screen of both game scenes must
// then carry the public code of its own scene's board. That test needs the scenes registered and
// the preloads made before the first frame, since the platform instance is looked up right after
// it.
TEST(SocialBoards, TheContentNamesABoardForEveryScreen) {
    const SocialBoards& boards = SocialBoards::Content();
    for (const char* scene : {MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME})
        EXPECT_NE(boards.GameOverBoard(scene), nullptr) << scene;
    EXPECT_NE(boards.Find(boards.checkpointBoard), nullptr);
    EXPECT_NE(boards.Find(boards.startScreenBoard), nullptr);
    // The two lengths together catch swapped codes: a private code is longer than 24 characters,
    // so it fails the first check when it stands in the public place.
    for (const SocialBoard& board : boards.boards) {
        EXPECT_EQ(board.publicCode.size(), 24u) << board.id;
        EXPECT_GT(board.privateCode.size(), board.publicCode.size()) << board.id;
    }
}

TEST(SocialBoards, ABrokenFileIsRefusedNamingTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const std::string two = R"({"id": "a", "title": "A", "publicCode": "p1", "privateCode": "s1"},
                               {"id": "b", "title": "B", "publicCode": "p2", "privateCode": "s2"})";
    // Each record holds one fault, and the second string is only a part of the message expected
    // for it.
    const Case cases[] = {
        {R"({"boards": []})", "no boards"},
        {R"({"boards": [{"id": "a", "title": "A", "publicCode": "p", "privateCode": ""}]})", "lacks a code"},
        {R"({"boards": [{"id": "a", "title": "", "publicCode": "p", "privateCode": "s"}]})", "has no title"},
        {R"({"boards": [{"id": "a", "title": "A", "publicCode": "p", "privateCode": "p"}]})", "same public and private"},
        {R"({"boards": [{"id": "a", "title": "A", "publicCode": "p1", "privateCode": "s1"},
                        {"id": "a", "title": "B", "publicCode": "p2", "privateCode": "s2"}]})",
         "two boards have the id \"a\""},
        {R"({"boards": [{"id": "a", "title": "A", "publicCode": "p1", "privateCode": "s1"},
                        {"id": "b", "title": "B", "publicCode": "p1", "privateCode": "s2"}]})",
         "shares a code"},
        {R"({"boards": [{"id": "a", "title": "A", "publicCode": "p", "privateCode": "s", "verify": "yes"}]})",
         "has verify \"yes\", not off, mark or require"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SocialBoards record;
        ASSERT_TRUE(JsonRecord::Read(cases[i].json, record)) << cases[i].json;
        // The cases leave these two ids out. Filling them in keeps a missing screen board from
        // being the fault that is reported; an empty list has no first board to name.
        record.checkpointBoard = record.startScreenBoard = record.boards.empty() ? "" : record.boards[0].id;
        try {
            SocialBoards::Check(record, "boards.json");
            ADD_FAILURE() << "accepted: " << cases[i].json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(cases[i].fault), std::string::npos) << e.what();
            // rfind with position 0 matches only at the very start, so the message has to begin
            // with the file name passed to Check.
            EXPECT_EQ(std::string(e.what()).rfind("boards.json: ", 0), 0u) << e.what();
        }
    }
    // "c" is neither of the boards "a" and "b". Changing that one reference to "a" makes the same
    // record pass, which shows that the reference alone was refused.
    SocialBoards unknown;
    ASSERT_TRUE(JsonRecord::Read(R"({"boards": [)" + two + R"(], "gameOverBoards": [{"scene": "MainGame", "board": "c"}],
                                   "checkpointBoard": "a", "startScreenBoard": "b"})",
                                 unknown));
    EXPECT_THROW(SocialBoards::Check(unknown, "boards.json"), std::runtime_error);
    unknown.gameOverBoards[0].board = "a";
    EXPECT_NO_THROW(SocialBoards::Check(unknown, "boards.json"));
}

TEST(SocialBoards, TheStartUpMakesTheWebBoardsAndTheGameOverScreensUseTheirScenesBoard) {
    Engine engine;
    RegisterScenes();
    CreatePreloads();
    engine.Frame(1.0f / 60);
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    ASSERT_NE(platform, nullptr);
    const SocialBoards& boards = SocialBoards::Content();
    // Equal counts, with every content board found below, mean that no board was left out on the
    // way.
    ASSERT_EQ(platform->BoardIds().size(), boards.boards.size());
    for (const SocialBoard& board : boards.boards) {
        const DreamloBoardClient* client = platform->FindBoard(board.publicCode);
        ASSERT_NE(client, nullptr) << board.id;
        EXPECT_EQ(client->privateCode, board.privateCode);
        EXPECT_EQ(client->leaderboardName, board.title);
        EXPECT_EQ(client->serviceBaseUrl, DreamloBoardClient::SharedServiceBaseUrl());
        // Both "mark" and "require" need the replay to be sent; only "off" submits the bare score.
        EXPECT_EQ(client->sendsReplay, board.verify != "off") << board.id;
        EXPECT_EQ(client->replayScenes, boards.ScenesOf(board.id)) << board.id;
    }
    EXPECT_TRUE(platform->leaderboardPanelTemplateTall && platform->leaderboardPanelTemplateWide);
    EXPECT_NE(engine.FindObjectOfType<SocialPlatformCenter>(), nullptr);

    for (const char* scene : {MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME}) {
        SceneManager::LoadScene(scene);
        engine.Frame(1.0f / 60);
        auto* screen = engine.FindObjectOfType<GameOverHUDController>(true);
        ASSERT_NE(screen, nullptr) << scene;
        EXPECT_EQ(screen->dreamloLeaderboardId, boards.GameOverBoard(scene)->publicCode) << scene;
        EXPECT_EQ(screen->leaderboardId, screen->dreamloLeaderboardId) << scene;
    }
    // One sum covers the start-up and both scene loads, so an error logged on the way fails the
    // test even when every object is found.
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace prism
