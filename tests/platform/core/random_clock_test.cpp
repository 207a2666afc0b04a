/*
 * Tests the seeded random generator and the tick clock: seeding again must replay the same draws,
 * and a faked clock must show the time it was given plus what is added to it.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.hpp"
#include "platform/core/random.hpp"

namespace prism {
namespace {

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 8));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 8), first[i]);
    // Eight slots are enough only because the integer upper bound is exclusive; a drawn 8 would
    // write past the array.
    int counts[8] = {};
    for (int i = 0; i < 80000; ++i) ++counts[Random::Range(0, 8)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Clock, TicksSinceYearOneAndFake) {
    // 2020-01-01 00:00:00 UTC in ticks is 637134336000000000.
    EXPECT_GT(Clock::UtcNowTicks(), 637134336000000000);
    Clock::SetFake(637134336000000000, Clock::SecondsToTicks(3600));
    EXPECT_EQ(Clock::UtcNowTicks(), 637134336000000000);
    EXPECT_EQ(Clock::LocalNowTicks() - Clock::UtcNowTicks(), Clock::SecondsToTicks(3600));
    Clock::AdvanceFake(180);
    Clock::SetOffsetSeconds(20);
    EXPECT_EQ(Clock::UtcNowTicks(), 637134336000000000 + Clock::SecondsToTicks(200));
    // The fake is set through static calls, so it is undone here before other tests read the
    // clock.
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFake());
}

}  // namespace
}  // namespace prism
