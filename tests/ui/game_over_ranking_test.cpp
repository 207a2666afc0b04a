// The game-over screen's ranking: the best score goes to the web board and
// the active service, the new rank is loaded and shown with its change
// against the cached one, and the rank button opens the leaderboard screen.
#include <string>

#include "../social/social_fixture.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/social_platform_dreamlo_extension.hpp"
#include "social/social_platform_game_play_extension.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "ui/ranking_change.hpp"

namespace prism {
namespace {

using test::ENDLESS;

TEST(RankingChange, TheTextShowsTheNewRankAndItsChange) {
    struct Case {
        int oldRanking, newRanking;
        bool cached;
        std::string text;
    };
    // A smaller rank is better: 57 to 50 is a rise of 7 in red, 50 to 57 a fall of 7 in green, and
    // an equal rank has no arrow. An old rank of 0 or -1 means there is nothing to compare with,
    // so the new one is cached without a text. A new rank of 0 or -1 is neither shown nor cached,
    // which keeps the old one.
    const Case cases[] = {
        {0, 57, true, ""},
        {57, 50, true, "<color=white>50</color> <color=red> \xE2\x86\x91 7</color>"},
        {50, 57, true, "<color=white>57</color> <color=green> \xE2\x86\x93 7</color>"},
        {12, 12, true, " <color=white>12</color>"},
        {12, 1001, true, "<color=white>1001</color> <color=green> \xE2\x86\x93 989</color>"},
        {0, 0, false, ""},
        {5, 0, false, ""},
        {5, -1, false, ""},
        {-1, 3, true, ""},
    };
    for (const Case& c : cases) {
        const RankingChange change = DecideRankingChange(c.oldRanking, c.newRanking);
        EXPECT_EQ(change.cacheNewRanking, c.cached) << c.oldRanking << " -> " << c.newRanking;
        EXPECT_EQ(change.text, c.text) << c.oldRanking << " -> " << c.newRanking;
    }
}

class GameOverRankingTest : public test::SocialTest {
protected:
    // Just enough of the screen is built for the ranking: a canvas, the controller and its rank
    // text. Both leaderboard ids name the same board and the web board is also made the active
    // service, so a score is submitted to it twice.
    GameOverRankingTest() {
        GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
        MakePlatform();
        SocialPlatformDreamloExtension::ActivateDreamlo(nullptr);
        GameObject& canvasObject = CreateUIObject("UI", nullptr);
        canvasObject.AddComponent<Canvas>();
        GameObject& hud = CreateUIObject("GameOverHUD", &canvasObject);
        screen = &hud.AddComponent<GameOverHUDController>();
        screen->rankText = &CreateUIObject("Rank", &hud).AddComponent<Text>();
        screen->dreamloLeaderboardId = ENDLESS.publicCode;
        screen->leaderboardId = ENDLESS.publicCode;
        Frame();
    }

    // The board lists `others` (whole pipe lines) with the player at `rank`
    // (1-based among them; 0: not listed) holding `score`.
    std::string Board(int rank, int score, int entries) {
        std::string body;
        // The player's line goes in at position `rank` whatever the score is. Board(57, 300, 60)
        // puts 300 among scores near 100000 and is still expected to give rank 57, so the place in
        // the list decides and not the score.
        for (int i = 1; i <= entries; ++i)
            body += (i == rank ? DreamloSocialPlatform::playerId() + "|" + std::to_string(score)
                               : "other" + std::to_string(i) + "|" + std::to_string(100000 - i)) +
                    "|0|name\n";
        return body;
    }

    // The web board takes the player's submission of `score`.
    void AnswerSubmission(int score) {
        // An answer is tied to one exact address, and the score is part of it. The address
        // therefore comes from the client itself, and a submission of another score stays
        // unanswered.
        const DreamloBoardClient* client = DreamloSocialPlatform::Instance()->FindBoard(ENDLESS.publicCode);
        net->SetResponse(client->SubmitUrl(DreamloSocialPlatform::playerId(), score, 0,
                                           DreamloSocialPlatform::preferActiveSocialPlayerName()),
                         {true, 200, "", ""});
    }

    // A game over with this best score, against a board answering `body`
    // (and taking the score).
    std::string GameOver(int best, const std::string& body) {
        Clock::AdvanceFake(30);
        AnswerList(ENDLESS, body);
        AnswerSubmission(best);
        screen->LoadRankingChange(best, best, true);
        // The submissions and the list are answered over several frames, so the text is read after
        // these and not straight after the call.
        Frames(4);
        return screen->rankText->text();
    }

    // A board with no cached rank reads as 0, which the ranking takes as having no earlier rank.
    int Cached() const { return SocialPlatformCenter::GetPlayerCachedRanking(ENDLESS.publicCode); }

    GameOverHUDController* screen = nullptr;
};

TEST_F(GameOverRankingTest, TheBestScoreGoesToTheWebBoardAndThenTheRankIsLoaded) {
    GameOver(420, Board(1, 420, 1));
    const auto& urls = net->RequestedUrls();
    // Two submissions come first and the list last, so the rank that is loaded can already take
    // the new score into account.
    ASSERT_EQ(urls.size(), 3u);
    const std::string submit = std::string(test::BASE_URL) + ENDLESS.privateCode + "/add-pipe/";
    EXPECT_TRUE(urls[0].starts_with(submit) && urls[0].find("/420/0/") != std::string::npos) << urls[0];
    EXPECT_EQ(urls[1], urls[0]) << "the active service is the web board too";
    EXPECT_EQ(urls[2], ListUrl(ENDLESS));
}

TEST_F(GameOverRankingTest, AScoreTheBoardDidNotAnswerIsShownAsWaitingAndSentAgainOnceTheBoardAnswers) {
    Clock::AdvanceFake(30);
    AnswerList(ENDLESS, Board(4, 420, 5));
    screen->LoadRankingChange(420, 420, true);
    Frames(4);
    EXPECT_EQ(screen->rankText->PlainText(), "will be sent when online");
    // `urls` refers to the live list of requests and grows as the test goes on. The first four are
    // two unanswered submissions, the list, and the submission tried again.
    const auto& urls = net->RequestedUrls();
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[3], urls[0]) << "the list was answered, so the waiting score went again";
    AnswerSubmission(420);
    Clock::AdvanceFake(30);
    net->SetResponse(ListUrl(ENDLESS), {true, 200, Board(4, 420, 5), ""});
    DreamloSocialPlatform::Instance()->FindBoard(ENDLESS.publicCode)->RequestScores();
    Frames(4);
    // The second list request is the fifth and the score sent along after it the sixth. That one
    // is answered, so the third list request stays alone as the seventh.
    ASSERT_EQ(urls.size(), 6u);
    EXPECT_EQ(urls[5], urls[0]) << "sent once more, and answered this time";
    EXPECT_FALSE(DreamloSocialPlatform::Instance()->FindBoard(ENDLESS.publicCode)->HasUnsentScore());
    DreamloSocialPlatform::Instance()->FindBoard(ENDLESS.publicCode)->RequestScores();
    Frames(4);
    EXPECT_EQ(urls.size(), 7u) << "nothing waits: only the list goes";
}

TEST_F(GameOverRankingTest, AFirstRankIsOnlyCachedAndTheNextGameShowsTheRise) {
    // The cached rank carries over from one game to the next: nothing to 57 shows no text, 57 to
    // 50 shows a rise of 7, and 50 to 50 shows the rank without an arrow.
    EXPECT_EQ(GameOver(300, Board(57, 300, 60)), "");
    EXPECT_EQ(Cached(), 57);
    EXPECT_TRUE(screen->rankText->richText);
    EXPECT_EQ(GameOver(400, Board(50, 400, 60)), "<color=white>50</color> <color=red> \xE2\x86\x91 7</color>");
    EXPECT_EQ(screen->rankText->PlainText(), "50  \xE2\x86\x91 7");
    EXPECT_EQ(Cached(), 50);
    EXPECT_EQ(GameOver(400, Board(50, 400, 60)), " <color=white>50</color>");
}

TEST_F(GameOverRankingTest, NoRankOrAFailedLoadShowsNothingAndKeepsTheCache) {
    // An empty board: no data, rank -1.
    EXPECT_EQ(GameOver(100, ""), "");
    EXPECT_EQ(Cached(), 0);
    // A rank is put in the cache by hand so that the failed load below has something it could
    // wrongly overwrite.
    SocialPlatformCenter::CachePlayerRanking(ENDLESS.publicCode, 8);
    Clock::AdvanceFake(30);
    net->SetResponse(ListUrl(ENDLESS), {false, 500, "", "HTTP 500"});
    AnswerSubmission(100);
    screen->LoadRankingChange(100, 100, false);
    // A failed list leaves no lines, so the load waits out its 5 seconds
    // and finds no data: nothing shown, the old rank stays cached.
    Frames(300);
    EXPECT_EQ(Cached(), 8);
    EXPECT_EQ(screen->rankText->text(), "");
}

TEST_F(GameOverRankingTest, ARefusedLoadShowsTheCachedRankUnchanged) {
    SocialPlatformCenter::CachePlayerRanking(ENDLESS.publicCode, 8);
    Clock::AdvanceFake(30);
    AnswerList(ENDLESS, Board(3, 100, 5));
    // The leaderboard screen's load is still under way.
    DreamloSocialPlatform::Instance()->LoadScores(ENDLESS.publicCode, {});
    // The board is still busy with the load started above, so this one is refused. No frame runs
    // before the checks: the cached 8 has to be shown at once, as an unchanged rank, and not the 3
    // the board would give.
    screen->LoadRankingChange(100, 100, false);
    EXPECT_EQ(screen->rankText->text(), " <color=white>8</color>");
    EXPECT_EQ(Cached(), 8);
}

TEST_F(GameOverRankingTest, AHigherScoreKeptByTheServiceRaisesTheLocalBest) {
    const std::string scene = screen->gameObject().scene()->name();
    PlayerAssetsCenter::SetBestScore(scene, 150);
    // The board lists the player with 900 although the best stored here is 150, and the larger of
    // the two must end up in the local store.
    GameOver(150, Board(2, 900, 3));
    EXPECT_EQ(PlayerAssetsCenter::GetBestScore(scene), 900);
}

TEST_F(GameOverRankingTest, WithAnotherActiveServiceTheRankComesFromIt) {
    SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(nullptr);
    SocialPlatformCenter::SignIn();
    Frames(40);
    // With 1000 and 500 already on the service, the player's 700 comes second. Against the cached
    // rank 3 that is a rise of 1.
    PlayGamesPlatform::AddTestScore(ENDLESS.publicCode, "g-a", "A", 1000);
    PlayGamesPlatform::AddTestScore(ENDLESS.publicCode, "g-b", "B", 500);
    SocialPlatformCenter::CachePlayerRanking(ENDLESS.publicCode, 3);
    Clock::AdvanceFake(30);
    AnswerSubmission(700);
    screen->LoadRankingChange(700, 700, true);
    Frames(40);
    EXPECT_EQ(screen->rankText->text(), "<color=white>2</color> <color=red> \xE2\x86\x91 1</color>");
    // The web board still got the score.
    EXPECT_TRUE(net->RequestedUrls().front().find("/700/0/") != std::string::npos);
}

TEST_F(GameOverRankingTest, TheRankButtonOpensTheWebBoardsLeaderboardScreen) {
    bool opened = false;
    // The template's builder raises the flag, so `opened` shows that the panel was really
    // instantiated. It is checked without a frame in between, as the button opens the screen at
    // once.
    DreamloSocialPlatform::Instance()->leaderboardPanelTemplateWide =
        MakeTemplate("Screen", [&](GameObject& o) {
            opened = true;
            o.AddComponent<CustomLeaderboardPanel>();
        });
    screen->OnClickRank();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Log::Contains("OpenLeaderboard"));
}

}  // namespace
}  // namespace prism
