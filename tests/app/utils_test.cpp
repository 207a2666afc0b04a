// Number, array and time helpers.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "app/array_contains_extension.hpp"
#include "app/date_time_util.hpp"
#include "app/int_array_extension.hpp"
#include "app/math_util.hpp"
#include "platform/core/clock.hpp"

namespace prism {
namespace {

TEST(MathUtilTest, FloatEqualComparesTruncatedHundredths) {
    struct Case {
        float a, b;
        int accuracy;
        bool equal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both numbers are multiplied by the accuracy and cut toward zero: 12.3 and 12.9 both give 12,
    // while at 1000 they give 123 and 129. Cutting toward zero also makes -0.1 and 0.1 equal. 1e30
    // is far beyond the int range once scaled and must still equal itself; NaN equals nothing.
    const Case cases[] = {
        {0.123f, 0.129f, 100, true},   {-0.001f, 0.001f, 100, true}, {0.11f, 0.12f, 100, false},
        {-0.011f, -0.019f, 100, true}, {-0.011f, 0.011f, 100, false}, {0.123f, 0.129f, 1000, false},
        {1e30f, 1e30f, 100, true},     {nan, nan, 100, false},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtil::FloatEqual(c.a, c.b, c.accuracy), c.equal) << c.a << " " << c.b;
    EXPECT_TRUE(MathUtil::FloatEqual(0.123f, 0.129f)) << "accuracy 100 by default";
}

TEST(MathUtilTest, SumsAddEveryElement) {
    const std::vector<int> counts{3, 4, 5};
    EXPECT_EQ(MathUtil::ArraySum(counts), 12);
    EXPECT_EQ(IntArrayExtension::Sum(counts), 12);
    EXPECT_EQ(IntArrayExtension::Sum({}), 0);
    // This sum wraps around to the lowest int, unlike SaturatingSum below, which stops at the
    // limit.
    const std::array<int, 2> wrap{INT_MAX, 1};
    EXPECT_EQ(IntArrayExtension::Sum(wrap), INT_MIN) << "32-bit arithmetic";
}

TEST(MathUtilTest, SaturatingSumsStayAtTheEndOfTheIntRange) {
    struct Case {
        int a, b, sum;
    };
    // Opposite signs cannot overflow, so INT_MAX + INT_MIN is a plain -1, and INT_MAX - 1 + 1
    // reaches the limit exactly without passing it.
    const Case cases[] = {
        {2, 3, 5},           {-2, -3, -5},         {INT_MAX, 1, INT_MAX},       {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MIN, -1}, {INT_MAX - 1, 1, INT_MAX}, {0, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(MathUtil::SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
    EXPECT_EQ(MathUtil::SaturatingSum(std::array{INT_MAX, INT_MAX, 5}), INT_MAX);
    // Limiting after every step would give INT_MAX - 20, because the 10 would be lost before the
    // 20 is taken away.
    EXPECT_EQ(MathUtil::SaturatingSum(std::array{INT_MAX, 10, -20}), INT_MAX - 10) << "the true sum, then the limit";
    EXPECT_EQ(MathUtil::SaturatingSum(std::array{INT_MIN, -1}), INT_MIN);
    EXPECT_EQ(MathUtil::SaturatingSum({}), 0);
}

TEST(ArrayContainsExtensionTest, FindsByValue) {
    const std::vector<std::string> names{"a", "b"};
    EXPECT_TRUE(ArrayContainsExtension::Contains(names, std::string("b")));
    EXPECT_FALSE(ArrayContainsExtension::Contains(names, std::string("c")));
    const int levels[] = {1, 5, 10};
    EXPECT_TRUE(ArrayContainsExtension::Contains(levels, 10));
    EXPECT_FALSE(ArrayContainsExtension::Contains(std::vector<int>{}, 0));
}

TEST(DateTimeUtilTest, UnixTimeSpanCountsSecondsSince1970) {
    // 15,000,000 ticks are 1.5 seconds. The clock's zone is three hours ahead; if it leaked into
    // the result, the answer would be off by 10,800 seconds.
    Clock::SetFake(Clock::UNIX_EPOCH_TICKS + 15'000'000, 3 * 3600 * Clock::TICKS_PER_SECOND);
    EXPECT_DOUBLE_EQ(DateTimeUtil::UnixTimeSpan(), 1.5) << "UTC, whatever the local zone";
}

TEST(DateTimeUtilTest, ChinaTimeZoneIsExactlyEightHoursAhead) {
    const int64_t hour = 3600 * Clock::TICKS_PER_SECOND;
    // The offsets are in ticks. Eight and a half hours would pass for eight if they were cut to
    // whole hours, and -8 catches a lost sign.
    for (auto [offset, china] : {std::pair{8 * hour, true}, {7 * hour, false}, {8 * hour + hour / 2, false}, {-8 * hour, false}}) {
        Clock::SetFake(Clock::UNIX_EPOCH_TICKS, offset);
        EXPECT_EQ(DateTimeUtil::IsChinaTimeZone(), china) << offset / hour;
    }
}

}  // namespace
}  // namespace prism
