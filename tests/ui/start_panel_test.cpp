// The start panel's wealth, reported to the leaderboards: the sum of the
// stored diamonds, which may hold anything.
#include <gtest/gtest.h>

#include <climits>

#include "assets/player_assets_center.hpp"
#include "process_state.hpp"
#include "ui/start_panel.hpp"

namespace prism {
namespace {

TEST(StartPanel, TheWealthOfCountsAtTheLimitIsTheLargestCountNotANegativeOne) {
    test::ResetProcessState();
    for (int c = 0; c < 3; ++c) PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[std::size_t(c)], 7);
    EXPECT_EQ(StartPanel::TotalDiamonds(), 21);
    PlayerAssetsCenter::SetPlayerItem("diamond_0", INT_MAX);
    PlayerAssetsCenter::SetPlayerItem("diamond_1", INT_MAX);
    EXPECT_EQ(StartPanel::TotalDiamonds(), INT_MAX);
}

}  // namespace
}  // namespace prism
