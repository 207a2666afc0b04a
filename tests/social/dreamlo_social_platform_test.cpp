// The web platform service: the player's identity, submissions, loads with
// their loading flag and wait, the screen's rows and the board wrappers.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/services/device_info.hpp"
#include "social/dreamlo_leader_board.hpp"
#include "social/dreamlo_score.hpp"
#include "social/not_implemented_error.hpp"
#include "social/play_games_social_service.hpp"
#include "social/social_platform_game_play_extension.hpp"
#include "social_fixture.hpp"

namespace prism {
namespace {

using test::BASE_URL;
using test::ENDLESS;
using test::RICH;

// Runs the web platform service on a fake clock and network, from the stored identity through
// submissions and loads to the rows and wrappers built on them. A load raises the board's loading
// flag, asks through the board's client and calls back in a later frame with ranked scores, or
// with an empty list once the wait runs out. An unknown board, a load already under way and a
// throttled request are answered at once. Each board's client holds the last answer and the
// rapid-request count, so an answer must be registered, and the clock moved on, before a load that
// is to fetch it.
class DreamloSocialPlatformTest : public test::SocialTest {
protected:
    // Lets the rapid-request count of every board settle.
    void Pause() { Clock::AdvanceFake(10); }
    // Starts a load and runs frames until the callback comes, at most the given number. The
    // separate called flag is needed because an empty optional is also a valid result. The
    // callback writes to locals of this method, so the frames must suffice for it to run before
    // the return.
    std::optional<RankScores> Load(DreamloSocialPlatform& platform, const std::string& board, int frames = 2) {
        std::optional<RankScores> seen;
        bool called = false;
        platform.LoadScores(board, [&](std::optional<RankScores> scores) {
            called = true;
            seen = std::move(scores);
        });
        for (int i = 0; i < frames && !called; ++i) Frame();
        EXPECT_TRUE(called);
        return seen;
    }
};

TEST_F(DreamloSocialPlatformTest, TheFirstLaunchMakesTheIdAndNameAndLaterLaunchesKeepThem) {
    DreamloSocialPlatform& first = MakePlatform();
    const std::string id = DreamloSocialPlatform::playerId();
    const std::string name = DreamloSocialPlatform::playerName();
    EXPECT_EQ(id, "Pemrik_" + DeviceInfo::UniqueIdentifier());
    // 2024-01-01 00:00 UTC is 1704067200 seconds after 1970.
    EXPECT_EQ(name, "Player1704067200");
    EXPECT_TRUE(std::regex_match(name, std::regex("Player[0-9]{10}")));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Dreamlo Player Name:" + name));
    EXPECT_EQ(first.dreamloUser->id(), id);
    EXPECT_EQ(first.dreamloUser->userName(), name);
    // Reading the preference directly shows that the id was stored and not just held in memory.
    EXPECT_EQ(Prefs::GetString("Default:DreamloPlayerId"), id);

    // The first instance has to go before another is made, because a later instance destroys
    // itself while an earlier one lives.
    DestroyImmediate(first.gameObject());
    // An hour later a newly made name would be Player1704070800, so an unchanged name proves that
    // the stored one was used.
    Clock::AdvanceFake(3600);
    Log::Clear();
    DreamloSocialPlatform& second = MakePlatform();
    EXPECT_EQ(DreamloSocialPlatform::playerId(), id);
    EXPECT_EQ(second.dreamloUser->userName(), name);
    // The name is logged only when it is made, so silence here confirms that the second launch
    // made none.
    EXPECT_FALSE(Log::Contains("Dreamlo Player Name:"));
}

TEST_F(DreamloSocialPlatformTest, ALaterInstanceDestroysItself) {
    DreamloSocialPlatform& first = MakePlatform();
    GameObject& other = GameObject::Create("Second");
    other.AddComponent<DreamloSocialPlatform>();
    // The later instance is gone only after this frame, so the search below must not come earlier.
    Frame();
    EXPECT_EQ(DreamloSocialPlatform::Instance(), &first);
    EXPECT_EQ(engine.FindObjectOfType<DreamloSocialPlatform>(), &first);
}

TEST_F(DreamloSocialPlatformTest, ScoresGoToTheirBoardAsPlayerIdScoreAndName) {
    DreamloSocialPlatform& platform = MakePlatform();
    Pause();
    std::vector<bool> results;
    const auto record = [&](bool ok) { results.push_back(ok); };
    // The score is cut to its low 32 bits: 4294967296 + 120 is sent as 120.
    platform.ReportScore((int64_t(1) << 32) + 120, ENDLESS.publicCode, record);
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(LastUrl(), std::string(BASE_URL) + ENDLESS.privateCode + "/add-pipe/" +
                             DreamloBoardClient::EscapeURL(DreamloSocialPlatform::playerId()) + "/120/0/" +
                             DreamloSocialPlatform::playerName());
    platform.ReportScore(5, "not-a-board", record);
    platform.ReportScore(5, "", record);
    EXPECT_EQ(RequestCount(), 1u);
    // No frame has run, so the true came before any answer from the service. It means that the
    // score was handed to the board's client, not that the service has stored it.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
}

TEST_F(DreamloSocialPlatformTest, ASignedInPhoneAccountNameIsSubmittedInsteadOfTheStoredOne) {
    DreamloSocialPlatform& platform = MakePlatform();
    SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(nullptr);
    PlayGamesPlatform::Settings().playerName = "Phone Name";
    SocialPlatformCenter::SignIn();
    // The sign-in finishes over several frames, so they must run before the state is checked.
    Frames(40);
    ASSERT_TRUE(SocialPlatformCenter::IsAuthenticated());
    Pause();
    platform.ReportScore(7, ENDLESS.publicCode, {});
    EXPECT_TRUE(LastUrl().ends_with("/7/0/Phone%20Name")) << LastUrl();

    // After signing out the name falls back to the stored one. The second report follows without a
    // pause and counts as rapid, but it is well within the allowance.
    PlayGamesPlatform::Instance().SignOut();
    platform.ReportScore(8, ENDLESS.publicCode, {});
    EXPECT_TRUE(LastUrl().ends_with("/8/0/" + DreamloSocialPlatform::playerName())) << LastUrl();
}

TEST_F(DreamloSocialPlatformTest, LoadedScoresComeInTheServicesOrderRankedByPosition) {
    DreamloSocialPlatform& platform = MakePlatform();
    Pause();
    AnswerList(ENDLESS, "Pemrik_b|300|0|Bea\nPemrik_a|200|0|Al\n");
    const auto scores = Load(platform, ENDLESS.publicCode);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ((*scores)[0]->userID(), "Pemrik_b");
    // The rank is the position in the answer plus 1; the service's lines carry no rank of their
    // own.
    EXPECT_EQ((*scores)[0]->rank(), 1);
    EXPECT_EQ((*scores)[1]->value(), 200);
    EXPECT_EQ((*scores)[1]->rank(), 2);
    EXPECT_EQ((*scores)[1]->leaderboardID(), ENDLESS.publicCode);
    EXPECT_FALSE(platform.GetLoading(DreamloLeaderBoard(platform.FindBoard(ENDLESS.publicCode))));
}

TEST_F(DreamloSocialPlatformTest, ASecondLoadOfABoardWhileOneIsUnderWayGetsNothingAtOnce) {
    DreamloSocialPlatform& platform = MakePlatform();
    Pause();
    AnswerList(ENDLESS, "a|1|0|A");
    int first = 0;
    // The outer optional tells whether the callback came, the inner one what it brought. A single
    // optional could not tell a refusal from a callback that never ran.
    std::optional<std::optional<RankScores>> second;
    platform.LoadScores(ENDLESS.publicCode, [&](std::optional<RankScores>) { ++first; });
    // This wrapper is made after the load began and still reports it, so the flag belongs to the
    // board and not to the wrapper that started the load.
    DreamloLeaderBoard board(platform.FindBoard(ENDLESS.publicCode));
    EXPECT_TRUE(board.loading());
    platform.LoadScores(ENDLESS.publicCode, [&](std::optional<RankScores> s) { second = std::move(s); });
    ASSERT_TRUE(second);
    EXPECT_FALSE(*second);
    // Unknown and empty ids get nothing too.
    int none = 0;
    platform.LoadScores("nope", [&](std::optional<RankScores> s) { none += !s; });
    platform.LoadScores("", [&](std::optional<RankScores> s) { none += !s; });
    EXPECT_EQ(none, 2);
    Frames(2);
    // The refused load neither disturbs the first one nor sends a request: there is one callback
    // and one request in all.
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(board.loading());
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(DreamloSocialPlatformTest, AThrottledLoadGivesTheCachedListAtOnce) {
    DreamloSocialPlatform& platform = MakePlatform();
    Pause();
    AnswerList(ENDLESS, "a|1|0|A");
    ASSERT_TRUE(Load(platform, ENDLESS.publicCode));
    DreamloBoardClient& client = *platform.FindBoard(ENDLESS.publicCode);
    // Sets the count to its limit by hand. The clock has not moved since the last load, so the
    // next request is rapid and gets dropped.
    client.rapidRequestCount = DreamloBoardClient::MAX_RAPID_REQUESTS;
    const std::size_t requests = RequestCount();
    std::optional<RankScores> seen;
    // No frame follows, so the scores must arrive within the call itself, read from the answer of
    // the earlier load.
    platform.LoadScores(ENDLESS.publicCode, [&](std::optional<RankScores> s) { seen = std::move(s); });
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ(seen->front()->userID(), "a");
    EXPECT_EQ(RequestCount(), requests);
}

TEST_F(DreamloSocialPlatformTest, ABoardThatDoesNotAnswerInFiveSecondsGivesAnEmptyListAndItsLateAnswerStillCounts) {
    DreamloSocialPlatform& platform = MakePlatform();
    Pause();
    std::optional<RankScores> seen;
    int frames = 0;
    // A network that answers only when the test says so.
    class HoldingClient : public NetClient {
    public:
        // Both kinds of request only store their callback, so the load stays unanswered until the
        // test calls it.
        void Get(const std::string&, HttpCallback done) override { held.push_back(std::move(done)); }
        void Post(const std::string&, const std::string&, HttpCallback done) override { held.push_back(std::move(done)); }
        void Ping(const std::string&, PingCallback) override {}
        void Poll() override {}
        std::size_t PendingCount() const override { return held.size(); }
        std::vector<HttpCallback> held;
    };
    auto holding = std::make_shared<HoldingClient>();
    // The holding network must be in place before the load, which sends its request at once.
    Net::SetCurrent(holding);
    platform.LoadScores(ENDLESS.publicCode, [&](std::optional<RankScores> s) { seen = std::move(s); });
    // The limit of 400 frames, 40 s of game time, ends the loop should the wait never run out.
    while (!seen && frames < 400) {
        Frame(0.1f);
        ++frames;
    }
    ASSERT_TRUE(seen);
    // Running out of time gives an empty list, whereas a refused load gives no list at all, so
    // callers can tell the two apart.
    EXPECT_TRUE(seen->empty());
    // 5 s of frames of 0.1 s, and the frame the wait starts to count in.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 52);
    ASSERT_EQ(holding->held.size(), 1u);
    // The load's caller has long been answered, yet the client still takes this text, so the
    // records are there for whoever reads the board next.
    holding->held[0](HttpResponse{true, 200, "late|5|0|L", ""});
    EXPECT_EQ(platform.FindBoard(ENDLESS.publicCode)->ResponseRecords()->front().playerName, "late");
}

TEST_F(DreamloSocialPlatformTest, RowsShowPlatformPicturesAndTheOwnEntryWithTheStoredName) {
    DreamloSocialPlatform& platform = MakePlatform();
    platform.subPlatformImageEntries = {{DreamloSocialPlatform::SubPlatform::GamePlay, "GamePlayPicture"},
                                        {DreamloSocialPlatform::SubPlatform::Default, "DefaultPicture"},
                                        {DreamloSocialPlatform::SubPlatform::GamePemrik, "PemrikPicture"}};
    Pause();
    const std::string self = DreamloSocialPlatform::playerId();
    // The part of the id before the underscore picks the picture. GamePlay_x has an entry of its
    // own, abc has no underscore and Foo_x has an unknown prefix, so both take the default. The
    // last line is the player's own id with an outdated name, which the row must replace with the
    // stored one.
    AnswerList(ENDLESS, "GamePlay_x|50|0|Gee\nabc|40|0|Abc\nFoo_x|30|0|Foo\n" + self + "|20|0|OldName\n");
    const auto rows = platform.BuildRankEntries(Load(platform, ENDLESS.publicCode));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);
    struct Row {
        std::string picture, name;
        bool self;
    };
    const Row expected[] = {{"GamePlayPicture", "Gee", false},
                            {"DefaultPicture", "Abc", false},
                            {"DefaultPicture", "Foo", false},
                            {"PemrikPicture", DreamloSocialPlatform::playerName(), true}};
    for (std::size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].player->image(), expected[i].picture) << i;
        EXPECT_EQ((*rows)[i].player->userName(), expected[i].name) << i;
        EXPECT_EQ((*rows)[i].isSelfRecord, expected[i].self) << i;
    }
    // No scores stay no rows; an empty list here would look like a board without entries.
    EXPECT_FALSE(platform.BuildRankEntries(std::nullopt));
}

TEST_F(DreamloSocialPlatformTest, PlatformsParseFromTheIdPrefix) {
    using P = DreamloSocialPlatform::SubPlatform;
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform("GameCenter"), P::GameCenter);
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform("GamePlay"), P::GamePlay);
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform("Dreamlo"), P::Dreamlo);
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform("Pemrik"), P::GamePemrik);
    // The match is case-sensitive, so a lower-case prefix falls back to Default, just as an empty
    // one does.
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform("pemrik"), P::Default);
    EXPECT_EQ(DreamloSocialPlatform::ParsePlatform(""), P::Default);
}

TEST_F(DreamloSocialPlatformTest, TheLocalUsersScoreIsItsEntryOrAPlaceholder) {
    DreamloSocialPlatform& platform = MakePlatform();
    DreamloLeaderBoard board(platform.FindBoard(ENDLESS.publicCode));
    // Nothing has been loaded yet, so the range is 0 and the rank says that there is no data,
    // which differs from not being on the list.
    EXPECT_EQ(board.maxRange(), 0u);
    EXPECT_EQ(board.localUserScore()->rank(), DreamloLeaderBoard::NO_DATA_RANK);

    Pause();
    AnswerList(ENDLESS, "other|9|0|O\n");
    Load(platform, ENDLESS.publicCode);
    // The cast is needed to reach RawScore, which the tests read from the concrete type.
    auto placeholder = std::dynamic_pointer_cast<DreamloScore>(board.localUserScore());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->rank(), DreamloLeaderBoard::NOT_LISTED_RANK);
    EXPECT_EQ(placeholder->value(), 0);
    EXPECT_EQ(placeholder->userID(), DreamloSocialPlatform::playerId());
    EXPECT_EQ(placeholder->RawScore().shortText, DreamloSocialPlatform::playerName());
    // The placeholder is dated by the clock; the 10 s pauses leave it on the first day of 2024.
    EXPECT_EQ(placeholder->RawScore().dateString, "Monday, January 1, 2024");
    // The one listed record is counted; the placeholder is not.
    EXPECT_EQ(board.maxRange(), 1u);

    Pause();
    AnswerList(ENDLESS, "other|9|0|O\n" + DreamloSocialPlatform::playerId() + "|4|0|me\n");
    Load(platform, ENDLESS.publicCode);
    // The same wrapper sees the new list without being made again, because it reads its client's
    // current answer.
    EXPECT_EQ(board.localUserScore()->rank(), 2);
    EXPECT_EQ(board.localUserScore()->value(), 4);

    Pause();
    // Line feeds alone hold no record, so the board is back to having no data and not to an empty
    // list on which the player is missing.
    AnswerList(ENDLESS, "\n\n");
    Load(platform, ENDLESS.publicCode);
    EXPECT_FALSE(board.GetScores());
    EXPECT_EQ(board.localUserScore()->rank(), DreamloLeaderBoard::NO_DATA_RANK);
}

TEST_F(DreamloSocialPlatformTest, ABoardWrapperTakesAClientByIdAndLoadsThroughTheService) {
    DreamloSocialPlatform& platform = MakePlatform();
    auto created = platform.CreateLeaderboard();
    EXPECT_EQ(created->id(), "");
    created->SetId(RICH.publicCode);
    EXPECT_EQ(created->id(), RICH.publicCode);
    EXPECT_EQ(created->title(), "Rich");
    // An id without a board changes nothing: the wrapper keeps the client it had.
    created->SetId("unknown");
    EXPECT_EQ(created->id(), RICH.publicCode);

    Pause();
    AnswerList(RICH, "r|3|0|R");
    std::optional<bool> loaded;
    created->LoadScores([&](bool ok) { loaded = ok; });
    // The wrapper's own load goes through the service, so the service's flag covers it as well.
    EXPECT_TRUE(platform.GetLoading(*created));
    Frames(2);
    EXPECT_EQ(loaded, true);
    ASSERT_TRUE(created->scores());
    EXPECT_EQ(created->scores()->front()->userID(), "r");

    std::optional<bool> unknown;
    // A new wrapper has no client yet, so the load fails at once, without a frame.
    platform.LoadScores(*platform.CreateLeaderboard(), [&](bool ok) { unknown = ok; });
    EXPECT_EQ(unknown, false);
}

TEST_F(DreamloSocialPlatformTest, ScoresKeepLow32BitsFormatTheirValueAndOnlyWarnOnReport) {
    DreamloScore score(ENDLESS.publicCode, DreamloBoardRecord{"p", 120, 0, "P", "6/23/2021 2:21:06 PM"}, 3);
    // The date counts steps of 100 ns from the start of the year 1. 14:21:06 on that day is
    // 1624458066 s after 1970; times 10000000, plus the 621355968000000000 steps up to 1970, gives
    // this value.
    EXPECT_EQ(score.date(), 637600548660000000);
    score.valueFormat = "{0} m ({0})";
    // Every {0} in the format is replaced, not just the first.
    EXPECT_EQ(score.formattedValue(), "120 m (120)");
    score.SetValue((int64_t(1) << 32) + 77);
    EXPECT_EQ(score.value(), 77);
    score.SetLeaderboardID("other");
    // Setting another board id has no effect; a score stays with the board it was made for.
    EXPECT_EQ(score.leaderboardID(), ENDLESS.publicCode);
    bool called = false;
    score.ReportScore([&](bool) { called = true; });
    // The callback is not called at all, not even with false, so nothing may wait for it. Scores
    // are sent through the platform's ReportScore instead.
    EXPECT_FALSE(called);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, DreamloScore::REPORT_WARNING));
    // A date that cannot be read gives 0 and does not throw.
    EXPECT_EQ(DreamloScore("b", DreamloBoardRecord{"p", 1, 0, "", "not a date"}, 1).date(), 0);
}

TEST_F(DreamloSocialPlatformTest, TheLocalUserIsAlwaysSignedInAndAchievementsAreNotSupported) {
    DreamloSocialPlatform& platform = MakePlatform();
    std::vector<std::string> seen;
    platform.localUser().Authenticate([&](bool ok) { seen.push_back(ok ? "ok" : "no"); });
    // This overload also passes a message, which must be empty on success.
    platform.localUser().Authenticate([&](bool ok, const std::string& m) { seen.push_back(ok && m.empty() ? "ok" : "no"); });
    platform.localUser().LoadFriends([&](bool ok) { seen.push_back(ok ? "friends" : "no friends"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "ok", "no friends"}));
    EXPECT_TRUE(platform.localUser().authenticated());
    EXPECT_THROW(platform.ShowAchievementsUI(), NotImplementedError);
    EXPECT_THROW(platform.CreateAchievement(), NotImplementedError);
    EXPECT_THROW(platform.LoadAchievements({}), NotImplementedError);
    EXPECT_THROW(platform.LoadUsers({}, {}), NotImplementedError);
    // The service's own call throws, while the same request through the local user above answers
    // false.
    EXPECT_THROW(platform.LoadFriends(platform.localUser(), {}), NotImplementedError);
    EXPECT_THROW(platform.ReportProgress("a", 1, {}), NotImplementedError);
    EXPECT_THROW(platform.LoadAchievementDescriptions({}), NotImplementedError);
}

TEST_F(DreamloSocialPlatformTest, TheScreenLayoutFollowsTheScreenShape) {
    DreamloSocialPlatform& platform = MakePlatform();
    platform.leaderboardPanelTemplateTall = MakeTemplate("Tall", [](GameObject&) {});
    platform.leaderboardPanelTemplateWide = MakeTemplate("Wide", [](GameObject&) {});
    // The layout is chosen on each call from the current size, so a turned screen gets the other
    // template without anything being rebuilt: 720 by 1280 is tall, 1280 by 720 is wide.
    Screen::SetSize(720, 1280);
    EXPECT_EQ(platform.leaderboardPanelTemplate()->name, "Tall");
    Screen::SetSize(1280, 720);
    EXPECT_EQ(platform.leaderboardPanelTemplate()->name, "Wide");
}

TEST_F(DreamloSocialPlatformTest, ADuplicatePublicCodeKeepsTheFirstBoardAndSaysSo) {
    // Boards are looked up by public code, so two with the same one could not be told apart. The
    // twin has another private code, and keeping it would make unclear which board a score is
    // written to.
    DreamloSocialPlatform& platform = MakePlatform({ENDLESS, {ENDLESS.publicCode, "other-private", "Twin"}, RICH});
    EXPECT_EQ(platform.BoardIds(), (std::vector<std::string>{ENDLESS.publicCode, RICH.publicCode}));
    EXPECT_EQ(platform.FindBoard(ENDLESS.publicCode)->leaderboardName, "Endless");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the board \"Twin\" is left out"));
    // A board left out does not stop the rest of the set-up: the player still gets an identity.
    EXPECT_FALSE(DreamloSocialPlatform::playerId().empty());
}

}  // namespace
}  // namespace prism
