/*
 * Checks the weighted choice the generators use to pick a template. ItemSpawn asks a priority rule
 * for the weight of each entry, stores running totals as marks, and GetTemplate draws an entry
 * index from them, or -1 when no entry has weight. Some tests compare the marks exactly; others
 * seed Random, draw many times and compare the shares.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "world/item_spawn.hpp"

namespace prism {
namespace {

// The generators' rule: the whole-number part of z.
struct ZPriority : ItemSpawn<Vec3>::ItemSpawnPriority {
    int GetPriority(const Vec3& v) override { return int(v.z); }
};

std::vector<Vec3> Weights(std::vector<float> zs) {
    std::vector<Vec3> out;
    for (float z : zs) out.push_back({0, 0, z});
    return out;
}

// Tallies draws per entry. The vector has one slot more than the table, so a result of -1 is
// counted instead of being used as an index.
std::vector<int> Draw(const ItemSpawn<Vec3>& spawn, int entries, int draws) {
    std::vector<int> counts(std::size_t(entries) + 1, 0);  // last slot counts -1
    for (int i = 0; i < draws; ++i) {
        int k = spawn.GetTemplate();
        ++counts[k < 0 ? std::size_t(entries) : std::size_t(k)];
    }
    return counts;
}

TEST(ItemSpawn, MarksAreRunningTotalsWithZeroWeightsFlagged) {
    ZPriority rule;
    struct Case {
        std::vector<float> weights;
        std::vector<int> marks;
        int sum;
    };
    // The marks begin with 0 and are one longer than the table. For weights 3, 0, 5 they go 0, 3,
    // then -1 for the weightless entry, then 3 + 5 = 8, which is also the sum.
    const Case cases[] = {
        {{3, 0, 5}, {0, 3, -1, 8}, 8},
        {{0, 0, 4}, {0, -1, -1, 4}, 4},
        {{}, {0}, 0},
        {{0.9f, 2.7f}, {0, -1, 2}, 2},  // truncated towards zero
        {{0, 0}, {0, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        ItemSpawn<Vec3> spawn(Weights(c.weights), rule);
        EXPECT_EQ(spawn.ItemPriorities(), c.marks);
        EXPECT_EQ(spawn.SumPriority(), c.sum);
    }
}

TEST(ItemSpawn, EntriesAreChosenInProportionToTheirWeights) {
    ZPriority rule;
    Random::InitState(2024);
    ItemSpawn<Vec3> spawn(Weights({3, 0, 5}), rule);
    const int draws = 80000;
    std::vector<int> counts = Draw(spawn, 3, draws);
    EXPECT_EQ(counts[1], 0) << "weight 0 is never chosen";
    EXPECT_EQ(counts[3], 0) << "never -1 with positive weights";
    // With 80000 draws the standard deviation of a share is about 0.0017, so 0.01 is a wide
    // margin; the fixed seed also makes the run repeatable.
    EXPECT_NEAR(double(counts[0]) / draws, 3.0 / 8, 0.01);
    EXPECT_NEAR(double(counts[2]) / draws, 5.0 / 8, 0.01);
}

TEST(ItemSpawn, TheOnlyWeightedEntryIsAlwaysChosen) {
    ZPriority rule;
    Random::InitState(5);
    ItemSpawn<Vec3> spawn(Weights({0, 0, 4}), rule);
    EXPECT_EQ(Draw(spawn, 3, 1000), (std::vector<int>{0, 0, 1000, 0}));
}

TEST(ItemSpawn, WithoutWeightTheChoiceIsMinusOneAndDrawsNothing) {
    ZPriority rule;
    for (const auto& table : {Weights({}), Weights({0, 0.9f})}) {
        ItemSpawn<Vec3> spawn(table, rule);
        Random::InitState(9);
        EXPECT_EQ(spawn.GetTemplate(), -1);
        // If GetTemplate had used up a number, this would be the second one after seed 9 and
        // differ from the first one drawn below.
        const uint32_t next = Random::NextUInt();
        Random::InitState(9);
        EXPECT_EQ(next, Random::NextUInt()) << "the random sequence is left alone";
    }
}

TEST(ItemSpawn, ANegativeWeightIsReportedAndCountsAsZero) {
    ZPriority rule;
    Random::InitState(11);
    ItemSpawn<Vec3> spawn(Weights({2, -3, 1}), rule);
    // The -3 is not subtracted: the total goes 2, then 2 + 1 = 3, giving entry 0 a share of 2/3.
    EXPECT_EQ(spawn.ItemPriorities(), (std::vector<int>{0, 2, -1, 3}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "entry 1 has the negative priority -3"));
    std::vector<int> counts = Draw(spawn, 3, 3000);
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / 3000.0, 2.0 / 3, 0.03);
}

}  // namespace
}  // namespace prism
