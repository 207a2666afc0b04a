// The outbox of web board scores: one waiting score a board, the best, and
// which answers let it go.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/prefs.hpp"
#include "social/score_outbox.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

// The tests pin down when a score enters the outbox and when it leaves. Keep replaces a board's
// waiting score only with a better one, and Answered removes it only if the answer was for that
// very score, so a late answer to 100 leaves a waiting 120 alone. The scores are stored in Prefs,
// which is how they outlast the process.
TEST(ScoreOutbox, KeepsTheBestScoreOfEachBoardUntilTheBoardAnswersIt) {
    const PendingScore first{"p", 100, 0, "P"}, lower{"p", 90, 0, "P"}, better{"p", 120, 0, "P"};
    EXPECT_FALSE(ScoreOutbox::Pending("board"));
    ASSERT_TRUE(ScoreOutbox::Keep("board", first));
    ASSERT_TRUE(ScoreOutbox::Keep("board", lower));
    EXPECT_EQ(ScoreOutbox::Pending("board"), first) << "a lower score adds nothing";
    ASSERT_TRUE(ScoreOutbox::Keep("other", lower));
    ASSERT_TRUE(ScoreOutbox::Keep("board", better));
    EXPECT_EQ(ScoreOutbox::Pending("board"), better);
    ASSERT_TRUE(ScoreOutbox::Answered("board", first));
    EXPECT_EQ(ScoreOutbox::Pending("board"), better) << "the answer was for a score that no longer waits";
    ASSERT_TRUE(ScoreOutbox::Answered("board", better));
    EXPECT_FALSE(ScoreOutbox::Pending("board"));
    EXPECT_EQ(ScoreOutbox::Pending("other"), lower) << "boards wait apart";
}

TEST(ScoreOutbox, AKeptScoreSurvivesTheGameBeingKilled) {
    test::TempDir dir;
    const PendingScore score{"p", 321, 0, "P"};
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The game keeps the score and is killed before any answer, as a phone kills a game.
        if (Prefs::OpenDefault(dir.path)) ScoreOutbox::Keep("board", score);
        // SIGKILL runs no destructors or exit handlers, so only what Keep has already written to
        // the directory can survive. The _exit below keeps the child from ever going on into the
        // parent's checks.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The parent opens the same directory afresh, so the score can only have come from disk.
    ASSERT_TRUE(Prefs::OpenDefault(dir.path));
    EXPECT_EQ(ScoreOutbox::Pending("board"), score);
    Prefs::SetCurrent(nullptr);
}

TEST(ScoreOutbox, ABrokenRecordIsDroppedAndOnlyRealAnswersLetAScoreGo) {
    Prefs::SetString(std::string(ScoreOutbox::KEY_PREFIX) + "board", "{not json");
    EXPECT_FALSE(ScoreOutbox::Pending("board"));
    // Reading the broken record also deleted it, so it is not parsed again.
    EXPECT_FALSE(Prefs::HasKey(std::string(ScoreOutbox::KEY_PREFIX) + "board"));
    struct Case {
        int status;
        // False keeps the score waiting: no answer (0), 408, 429 and the server errors may pass,
        // while the other codes here would not change on a retry.
        bool final;
    } cases[] = {{0, false}, {200, true}, {400, true}, {403, true}, {404, true},
                 {408, false}, {429, false}, {500, false}, {503, false}};
    for (const Case& c : cases) EXPECT_EQ(ScoreOutbox::IsFinalAnswer(c.status), c.final) << c.status;
}

}  // namespace
}  // namespace prism
