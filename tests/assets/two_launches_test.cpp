// Cooldowns across launches of the game on one SQLite store file: each
// launch is a fresh engine with the shared objects made anew, as a restarted
// process has them.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "assets_fixture.hpp"
#include "temp_dir.hpp"

namespace prism::test {
namespace {

constexpr int64_t MINUTE = 60 * Clock::TICKS_PER_SECOND;

// One run of the game, from opening the store to closing it. Launches share the clock and the
// default store, so one must be destroyed before the next is made, hence the blocks in the tests.
class Launch {
public:
    Launch(const std::filesystem::path& folder, int64_t utcTicks) {
        // The clock and the store must be ready before the manager is created, since it reads the
        // stored record at once.
        Clock::SetFake(utcTicks);
        EXPECT_TRUE(Prefs::OpenDefault(folder));
        GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
        Instantiate(*CDManagerTemplate());
    }
    ~Launch() {
        // The counts and the record must be in the store file before the engine goes, for the next
        // launch to find them.
        Prefs::Flush();
        engine.reset();
    }
    void Run(double seconds) {
        // Runs whole frames only. The clock moves after the frame, so a frame sees the time at its
        // beginning.
        for (int i = 0; i < int(seconds / DT); ++i) {
            engine->Frame(DT);
            Clock::AdvanceFake(DT);
        }
    }

private:
    // Built before the constructor's body, which already creates objects in it; optional so that
    // the destructor can end it right after the flush.
    std::optional<Engine> engine{std::in_place};
};

std::array<int, 3> Stored() { return PlayerAssetsCenter::GetPlayerDiamonds(); }

TEST(TwoLaunches, ACooldownStartedAtAShortfallFinishesInTheNextLaunchWithItsRewardStoredOnce) {
    TempDir folder;
    {
        Launch first(folder.path, NEW_YEAR_2024);
        for (int i = 0; i < 3; ++i) PlayerAssetsCenter::AddDiamonds(i, std::array{5, 5, 1}[std::size_t(i)]);
        ASSERT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2})) << "one blue short";
        first.Run(30);
        EXPECT_TRUE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
        EXPECT_EQ(Stored(), (std::array{5, 5, 1}));
    }
    {
        Launch second(folder.path, NEW_YEAR_2024 + 3 * MINUTE);
        EXPECT_TRUE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>()) << "restored running";
        EXPECT_EQ(Stored(), (std::array{5, 5, 1}));
        second.Run(0.3);
        EXPECT_FALSE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
        // The reward of 20 is added to what was there: 5 + 20 and 1 + 20.
        EXPECT_EQ(Stored(), (std::array{25, 25, 21}));
        second.Run(5);
        EXPECT_EQ(Stored(), (std::array{25, 25, 21}));
    }
    {
        Launch third(folder.path, NEW_YEAR_2024 + 6 * MINUTE);
        EXPECT_FALSE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
        third.Run(1);
        EXPECT_EQ(Stored(), (std::array{25, 25, 21})) << "stored exactly once";
    }
}

TEST(TwoLaunches, ACooldownNotYetDueWhenTheGameStartsAgainRunsOnToItsOwnEnd) {
    TempDir folder;
    {
        Launch first(folder.path, NEW_YEAR_2024);
        ASSERT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({1, 0, 0}));
        first.Run(1);
    }
    Launch second(folder.path, NEW_YEAR_2024 + MINUTE);
    // The second launch begins 60 s after the start, so this reaches 119.7 s of the two minutes
    // and the next run 120.3 s. Time spent closed counts; the first launch ran for only one
    // second.
    second.Run(59.7);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
    second.Run(0.6);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

}  // namespace
}  // namespace prism::test
