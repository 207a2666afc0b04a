// The social platform centre: sign-in, the show-by-id operation of the last
// activation, and the ranking cache; and the game service behind it.
#include <string>
#include <vector>

#include "platform/services/play_games_platform.hpp"
#include "platform/services/play_games_leaderboard_overlay.hpp"
#include "platform/ui/canvas.hpp"
#include "social/not_implemented_error.hpp"
#include "social/play_games_leaderboard.hpp"
#include "social/play_games_social_service.hpp"
#include "social/social_platform_dreamlo_extension.hpp"
#include "social/social_platform_game_play_extension.hpp"
#include "social_fixture.hpp"

namespace prism {
namespace {

using test::ENDLESS;

// Checks that sign-in, showing a board by id and cached ranks go through SocialPlatformCenter's
// static calls to whichever service was activated last, and that the game service keeps, ranks and
// lists scores. Activation installs both the active service and the show action, so it comes
// before any sign-in, report or load that should succeed. Results arrive through callbacks while
// engine frames run, so the tests start a call, step frames and then look at the outcome. Centre,
// active service and store are process-wide state that outlives a single fixture object.
class SocialPlatformCenterTest : public test::SocialTest {};

TEST_F(SocialPlatformCenterTest, RanksAreCachedPerPlayerAndBoard) {
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("board"), 0);
    SocialPlatformCenter::CachePlayerRanking("board", 12);
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("board"), 12);
    // The stored key starts with the current player's id, here still the default one, so ranks of
    // different players on one board stay apart.
    EXPECT_EQ(Prefs::GetInt("Default:Leaderboard_board"), 12);
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("other"), 0);
    PlayerSetting::SetPlayerUUID("second-player");
    // The rank of 12 was saved under the previous player's key; the new id leads to a key with no
    // value, which reads as 0.
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("board"), 0);
}

TEST_F(SocialPlatformCenterTest, WithoutACentreOrAServiceOrAnActionTheCallsOnlyLog) {
    EXPECT_EQ(SocialPlatformCenter::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, SocialPlatformCenter::NO_CENTER_WARNING));
    SocialPlatformCenter::SignIn();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, SocialPlatformCenter::NO_SERVICE_WARNING));
    SocialPlatformCenter::ShowLeaderboard("board");
    EXPECT_TRUE(Log::Contains(SocialPlatformCenter::NO_SHOW_ACTION_MESSAGE));
    // The centre becomes the instance as soon as it is added, with no frame in between.
    auto& center = GameObject::Create("Center").AddComponent<SocialPlatformCenter>();
    EXPECT_EQ(SocialPlatformCenter::Instance(), &center);
}

TEST_F(SocialPlatformCenterTest, TheLastActivationWinsTheServiceAndTheShowAction) {
    DreamloSocialPlatform& platform = MakePlatform();
    bool webScreenAsked = false;
    platform.leaderboardPanelTemplateWide = MakeTemplate("Screen", [&](GameObject&) { webScreenAsked = true; });
    SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(nullptr);
    EXPECT_EQ(ActiveSocialService::Get(), &PlayGamesSocialService::Instance());
    EXPECT_TRUE(PlayGamesPlatform::IsInitialized());
    EXPECT_TRUE(PlayGamesPlatform::DebugLogEnabled());

    // The second activation replaces the service and the show action together, so the show call
    // below must reach the web screen and not the game service's own.
    SocialPlatformDreamloExtension::ActivateDreamlo(nullptr);
    EXPECT_EQ(ActiveSocialService::Get(), &platform);
    GameObject::Create("Canvas").AddComponent<Canvas>();
    SocialPlatformCenter::ShowLeaderboard(ENDLESS.publicCode);
    EXPECT_TRUE(webScreenAsked);
    EXPECT_FALSE(PlayGamesPlatform::Instance().IsShowingLeaderboardUI());

    // Destroying the platform's object also withdraws it as the active service, which would
    // otherwise be a dangling pointer. The platform reference is invalid from here on.
    DestroyImmediate(platform.gameObject());
    EXPECT_EQ(ActiveSocialService::Get(), nullptr);
}

TEST_F(SocialPlatformCenterTest, SignInFollowsTheGameServicesSetting) {
    SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(nullptr);
    PlayGamesPlatform::Settings().signInSucceeds = false;
    SocialPlatformCenter::SignIn();
    // The result is not logged within the call itself; it comes during the 40 frames below, 0.8 s
    // at 0.02 s each.
    EXPECT_FALSE(Log::Contains("Social Login"));
    Frames(40);
    EXPECT_FALSE(SocialPlatformCenter::IsAuthenticated());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Social Login Failure"));
    // A failed sign-in keeps the service active with an empty user name, so the second attempt
    // needs no new activation.
    EXPECT_EQ(ActiveSocialService::Get(), &PlayGamesSocialService::Instance());
    EXPECT_EQ(ActiveSocialService::Get()->localUser().userName(), "");

    PlayGamesPlatform::Settings().signInSucceeds = true;
    SocialPlatformCenter::SignIn();
    Frames(40);
    EXPECT_TRUE(SocialPlatformCenter::IsAuthenticated());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Social Login Success"));
    EXPECT_EQ(ActiveSocialService::Get()->localUser().userName(), PlayGamesPlatform::Settings().playerName);
}

class PlayGamesTest : public test::SocialTest {
protected:
    // The base fixture's engine and network are already built here, so frames can run in the
    // constructor and each test body begins signed in.
    PlayGamesTest() {
        SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(nullptr);
        SocialPlatformCenter::SignIn();
        Frames(40);
    }
    // Member initialisers run before the constructor body, so this binds before the activation;
    // the reference stays good because it names the shared instance.
    ISocialService& service = PlayGamesSocialService::Instance();
};

TEST_F(PlayGamesTest, ReportsKeepTheBestScoreInTheStoreAndLoadsRankIt) {
    PlayGamesPlatform::AddTestScore("board", "g-other", "Other", 500);
    std::vector<bool> reports;
    // 100 does not replace the stored 300, but 700 does. All three reports still answer true,
    // since success means the report was handled, not that the score was a new best.
    for (int64_t score : {300, 100, 700}) service.ReportScore(score, "board", [&](bool ok) { reports.push_back(ok); });
    Frames(20);
    EXPECT_EQ(reports, (std::vector<bool>{true, true, true}));
    const auto stored = PlayGamesPlatform::StoredScores("board");
    // Two entries, one per player: three reports by the same player leave a single row, and the
    // higher 700 comes before the other player's 500.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].userName, PlayGamesPlatform::Settings().playerName);
    EXPECT_EQ(stored[0].value, 700);
    EXPECT_FALSE(Prefs::GetString(std::string(PlayGamesPlatform::STORE_KEY_PREFIX) + "board").empty());

    auto board = service.CreateLeaderboard();
    board->SetId("board");
    board->SetUserFilter({service.localUser().id()});
    board->SetTimeScope(IRankBoard::TimeScope::AllTime);
    // Empty means the callback has not run yet, which a plain bool could not tell from a failed
    // load.
    std::optional<bool> loaded;
    service.LoadScores(*board, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(service.GetLoading(*board));
    Frames(20);
    EXPECT_EQ(loaded, true);
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->rank(), 1);
    EXPECT_EQ(board->localUserScore()->value(), 700);
    // The range counts both players' entries even though the filter names only the local user.
    EXPECT_EQ(board->maxRange(), 2u);

    std::optional<RankScores> top;
    service.LoadScores("board", [&](std::optional<RankScores> s) { top = std::move(s); });
    Frames(20);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 2u);
    EXPECT_EQ((*top)[1]->userID(), "g-other");
    EXPECT_EQ((*top)[1]->rank(), 2);
}

TEST_F(PlayGamesTest, SignedOutReportsAndLoadsFail) {
    PlayGamesPlatform::Instance().SignOut();
    std::optional<bool> reported;
    service.ReportScore(5, "board", [&](bool ok) { reported = ok; });
    // The outer optional tells whether the callback ran, the inner one whether it brought scores;
    // a failed load must still answer, with an empty inner value.
    std::optional<std::optional<RankScores>> loaded;
    service.LoadScores("board", [&](std::optional<RankScores> s) { loaded = std::move(s); });
    Frames(20);
    EXPECT_EQ(reported, false);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(*loaded);
    EXPECT_TRUE(PlayGamesPlatform::StoredScores("board").empty());
    PlayGamesPlatform::Instance().ShowLeaderboardUI("board");
    EXPECT_FALSE(PlayGamesPlatform::Instance().IsShowingLeaderboardUI());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "only be called after authentication"));
}

TEST_F(PlayGamesTest, ItsOwnLeaderboardScreenListsTheBoardAndCloses) {
    PlayGamesPlatform::AddTestScore("board", "g-other", "Other", 500);
    service.ReportScore(200, "board", {});
    Frames(20);
    SocialPlatformCenter::ShowLeaderboard("board");
    ASSERT_TRUE(PlayGamesPlatform::Instance().IsShowingLeaderboardUI());
    auto* overlay = engine.FindObjectOfType<PlayGamesLeaderboardOverlay>();
    ASSERT_TRUE(overlay);
    // Rows run from the best score down, so 500 is listed above the local player's 200.
    EXPECT_EQ(overlay->rows(),
              (std::vector<std::string>{"1. Other  500", "2. " + PlayGamesPlatform::Settings().playerName + "  200"}));
    overlay->OnClickClose();
    Frame();
    EXPECT_FALSE(PlayGamesPlatform::Instance().IsShowingLeaderboardUI());
}

TEST_F(PlayGamesTest, ADamagedStoredBoardReadsAsEmpty) {
    Prefs::SetString(std::string(PlayGamesPlatform::STORE_KEY_PREFIX) + "board", "{not json");
    EXPECT_TRUE(PlayGamesPlatform::StoredScores("board").empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is damaged"));
    // The report starts the board over from the empty reading, so the damaged text does not block
    // later scores and one entry is left.
    service.ReportScore(9, "board", {});
    Frames(20);
    EXPECT_EQ(PlayGamesPlatform::StoredScores("board").size(), 1u);
}

TEST_F(PlayGamesTest, UnusedMembersAreNotSupported) {
    EXPECT_THROW(service.ShowLeaderboardUI(), NotImplementedError);
    EXPECT_THROW(service.ShowAchievementsUI(), NotImplementedError);
    EXPECT_THROW(service.CreateAchievement(), NotImplementedError);
}

}  // namespace
}  // namespace prism
