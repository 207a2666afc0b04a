// The game-over screen's rules on plain values: score, coin conversion and
// ad-break pace, including the counts a damaged or long-kept store can hold.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui/game_over_rules.hpp"

namespace prism {
namespace {

// Runs the game-over arithmetic on tables of plain values, with no scene or engine behind it. The
// score rows chain ComboActions, ComboPoints and RunScore, the coin rows check all three parts of
// what ConvertCoins returns, and the ad rows call DecideAdBreak with a count of breaks. Where a
// result would pass the int range the tables expect it to stop at MAX, not wrap round. Each row is
// independent and named in the trace, so one failing row does not hide the others.
constexpr int MAX = std::numeric_limits<int>::max();

TEST(GameOverRulesTest, ScoresTheWholeDistanceAndPointsPerComboAction) {
    struct Case {
        const char* what;
        float distance;
        std::vector<int> combos;
        int comboToScore;
        int actions, points, score;
    };
    // For two combos, 4 + 6 is 10 actions, times 10 is 100 points, plus 812 whole metres is 912.
    // NaN counts as no distance, leaving the 40 points. -2.5 gives -2, where rounding down would
    // give -3. MAX + 1 actions stay at MAX through points and score.
    const Case cases[] = {
        {"two combos", 812.7f, {4, 6}, 10, 10, 100, 912},
        {"no combo", 55.9f, {}, 10, 0, 0, 55},
        {"under a metre", 0.99f, {}, 10, 0, 0, 0},
        {"other points per action", 100.0f, {4, 5}, 3, 9, 27, 127},
        {"truncated toward zero", -2.5f, {}, 10, 0, 0, -2},
        {"no distance", std::numeric_limits<float>::quiet_NaN(), {4}, 10, 4, 40, 40},
        {"distance beyond int", 3e9f, {4}, 10, 4, 40, MAX},
        {"actions beyond int", 10.0f, {MAX, 1}, 10, MAX, MAX, MAX},
        {"points beyond int", 10.0f, {MAX / 5}, 10, MAX / 5, MAX, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The computed actions and points feed the next call, not the row's expected values, so an
        // error in the sum also shows in the later checks.
        const int actions = ComboActions(c.combos);
        EXPECT_EQ(actions, c.actions);
        const int points = ComboPoints(actions, c.comboToScore);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(RunScore(c.distance, points), c.score);
    }
}

TEST(GameOverRulesTest, ConvertsEveryFullSetOfCoinsIntoADiamondAndKeepsTheRest) {
    struct Case {
        const char* what;
        ColorCounts coins, storedMaterials, storedDiamonds;
        int perDiamond;
        ColorCounts counted, diamonds, materials;
    };
    // Each colour converts by itself: 5 stored + 7 coins is 12, which at 10 a diamond adds one to
    // the stored 3 and leaves 2. A set size of 0 or less converts nothing. At the limit, MAX + 5
    // is 2147483652, which makes 214748365 diamonds and leaves 2, though counted shows only MAX.
    const Case cases[] = {
        {"run coins on stored materials", {7, 0, 0}, {5, 0, 0}, {3, 1, 0}, 10, {12, 0, 0}, {4, 1, 0}, {2, 0, 0}},
        {"two diamonds and a rest", {0, 23, 0}, {0, 0, 0}, {3, 1, 0}, 10, {0, 23, 0}, {3, 3, 0}, {0, 3, 0}},
        {"all colours", {15, 4, 31}, {6, 0, 9}, {0, 0, 0}, 10, {21, 4, 40}, {2, 0, 4}, {1, 4, 0}},
        {"exact sets leave nothing", {20, 0, 0}, {0, 0, 0}, {0, 0, 0}, 10, {20, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"no coins", {0, 0, 0}, {0, 0, 0}, {3, 1, 0}, 10, {0, 0, 0}, {3, 1, 0}, {0, 0, 0}},
        {"other set size", {7, 0, 0}, {0, 0, 0}, {0, 0, 0}, 3, {7, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"no set size: coins stay", {17, 0, 2}, {5, 0, 0}, {1, 1, 1}, 0, {22, 0, 2}, {1, 1, 1}, {22, 0, 2}},
        {"negative set size: coins stay", {17, 0, 0}, {0, 0, 0}, {1, 1, 1}, -3, {17, 0, 0}, {1, 1, 1}, {17, 0, 0}},
        {"negative materials stay", {5, 0, 0}, {-15, 0, 0}, {2, 0, 0}, 10, {-10, 0, 0}, {2, 0, 0}, {-10, 0, 0}},
        {"negative diamonds rise to 0", {0, 0, 0}, {0, 0, 0}, {-4, 0, 0}, 10, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // The true sum makes the diamonds; only the shown start saturates.
        {"materials at the int limit", {5, 0, 0}, {MAX, 0, 0}, {3, 0, 0}, 10,
         {MAX, 0, 0}, {3 + 214748365, 0, 0}, {2, 0, 0}},
        {"materials at the limit, no set size", {5, 0, 0}, {MAX, 0, 0}, {3, 0, 0}, 0,
         {MAX, 0, 0}, {3, 0, 0}, {MAX, 0, 0}},
        {"diamonds at the int limit", {10, 0, 0}, {0, 0, 0}, {MAX, 0, 0}, 10, {10, 0, 0}, {MAX, 0, 0}, {0, 0, 0}},
        {"made diamonds beyond int", {5, 0, 0}, {MAX, 0, 0}, {3, 0, 0}, 1, {MAX, 0, 0}, {MAX, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CoinConversion out = ConvertCoins(c.coins, c.storedMaterials, c.storedDiamonds, c.perDiamond);
        EXPECT_EQ(out.counted, c.counted);
        EXPECT_EQ(out.diamonds, c.diamonds);
        EXPECT_EQ(out.materials, c.materials);
    }
}

TEST(GameOverRulesTest, TheFifthAndTenthBreaksOfferCrossPromotionAndLateBreaksComeLessOften) {
    struct Case {
        int adBreaks;
        bool crossPromotionFirst;
        int videoIndex, interstitialIndex;
    };
    // The rows with 0 and 15 keep the offer from becoming a plain "divisible by 5" test: only 5
    // and 10 expect it. The rows with 15 and 16 pin the step where both indices change.
    const Case cases[] = {
        {0, false, 6, 3},  {1, false, 6, 3},  {4, false, 6, 3},  {5, true, 6, 3},
        {6, false, 6, 3},  {10, true, 6, 3},  {15, false, 6, 3}, {16, false, 7, 5},
        {20, false, 7, 5}, {MAX, false, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adBreaks);
        const AdBreak decision = DecideAdBreak(c.adBreaks);
        EXPECT_EQ(decision.crossPromotionFirst, c.crossPromotionFirst);
        EXPECT_EQ(decision.videoIndex, c.videoIndex);
        EXPECT_EQ(decision.interstitialIndex, c.interstitialIndex);
    }
}

}  // namespace
}  // namespace prism
