// The rules of a checkpoint run: stars from the share of the task picked
// up, the score of a finish, and the progress of a run that died on the way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "modes/check_point_rules.hpp"

namespace prism {
namespace {

TEST(CheckPointRulesTest, StarsFollowTheShareOfTheTaskPickedUp) {
    struct Case {
        std::array<int, 3> task, picked;
        int stars;
        const char* why;
    } cases[] = {
        {{10, 10, 10}, {10, 10, 10}, 3, "the task met"},
        {{10, 10, 10}, {8, 7, 6}, 2, "a ratio of exactly 0.7"},
        {{10, 10, 10}, {4, 4, 3}, 1, "11/30, just above 0.35"},
        {{10, 10, 10}, {3, 3, 4}, 0, "1/3, below 0.35"},
        {{10, 10, 10}, {0, 0, 31}, 3, "more than the task, all in one lane"},
        {{7, 7, 6}, {7, 0, 0}, 1, "7/20, exactly 0.35"},
        {{0, 0, 0}, {0, 0, 0}, 3, "a level without coins"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinishedStars(CountSum(c.task), CountSum(c.picked)), c.stars) << c.why;
}

TEST(CheckPointRulesTest, TheScoreTruncatesOnlyTheDistance) {
    EXPECT_EQ(FinishedScore(123.9f, 2, 30, 10, 5), 123 + 20 + 150);
    EXPECT_EQ(FinishedScore(0.99f, 0, 0, 10, 5), 0);
    EXPECT_EQ(FinishedScore(std::nanf(""), 1, 1, 10, 5), 15) << "no distance counts 0";
    EXPECT_EQ(FinishedScore(1e30f, 0, 0, 10, 5), std::numeric_limits<int>::max()) << "saturates";
}

TEST(CheckPointRulesTest, ARunThatDiedOnTheWayNeverCountsAsFinished) {
    EXPECT_FLOAT_EQ(UnfinishedProgress(450, 500), 0.9f);
    EXPECT_EQ(UnfinishedProgress(510, 500), 0.99f);
    EXPECT_EQ(UnfinishedProgress(500, 500), 0.99f);
    EXPECT_EQ(UnfinishedProgress(0, 500), 0);
    EXPECT_EQ(UnfinishedProgress(-3, 500), 0) << "a run never below 0";
}

}  // namespace
}  // namespace prism
