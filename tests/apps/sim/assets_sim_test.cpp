// The player's assets and cooldowns across sim launches on one --data
// folder, with the wall clock moved on by --clock-offset between them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/core/clock.hpp"
#include "sim_call_at.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

class AssetsSimTest : public ::testing::Test {
protected:
    // A launch of a few seconds in the main game; `atOneSecond` runs once, 1 s in.
    Json Launch(double clockOffset, const std::function<void()>& atOneSecond = nullptr) {
        // Each launch is a new session, and only the data folder connects it to the one before.
        // The offset counts from the real time, not from the previous launch, so 180 and then 360
        // are three minutes apart.
        SimSession session(ParseSimOptions({"--scene", "MainGame", "--data", data.Path().string(), "--seconds", "3",
                                            "--clock-offset", std::to_string(clockOffset)}));
        session.AddExtension(std::make_unique<SimCallAt>(1, atOneSecond));
        return session.Run();
    }

    // One folder for each test, so launches within a test share their saves and tests do not.
    TempDataDir data;
};

TEST_F(AssetsSimTest, ACooldownStartedAtAShortfallEndsInALaunchThreeMinutesLaterWithItsRewardStoredOnce) {
    // The third colour has 1 diamond against the 2 asked for, and this shortfall lets the cooldown
    // start.
    const Json first = Launch(0, [] {
        for (int i = 0; i < 3; ++i) PlayerAssetsCenter::AddDiamonds(i, std::vector{5, 5, 1}[std::size_t(i)]);
        EXPECT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2}));
    });
    EXPECT_EQ(first["diamonds"], Json::array({5, 5, 1}));
    EXPECT_EQ(first["materials"], Json::array({0, 0, 0}));
    ASSERT_EQ(first["cooldowns"].size(), 1u);
    EXPECT_EQ(first["cooldowns"][0]["id"], "DiamondTimingReward");
    EXPECT_EQ(first["cooldowns"][0]["ticking"], true);
    // The cooldown starts 1 s in and the run ends at 3 s, so 118 s left means it lasts 120 s.
    EXPECT_NEAR(first["cooldowns"][0]["secondsLeft"].get<double>(), 118, 0.1);

    const Json second = Launch(180);
    // After 180 s the 120 s are over and each colour has gained 20: 5 becomes 25 and 1 becomes 21.
    EXPECT_EQ(second["diamonds"], Json::array({25, 25, 21}));
    // ordered_json compares members in order, so the report must list them in this order as well.
    EXPECT_EQ(second["cooldowns"][0], (Json{{"id", "DiamondTimingReward"}, {"ticking", false}, {"secondsLeft", 0}}));

    // A reward that stayed pending after being paid would be added again here, giving 45, 45 and
    // 41.
    const Json third = Launch(360);
    EXPECT_EQ(third["diamonds"], Json::array({25, 25, 21})) << "the reward is stored exactly once";
}

TEST_F(AssetsSimTest, TheOffsetShiftsTheClockOnceForTheWholeRun) {
    int64_t seen = 0;
    const int64_t before = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
    Launch(-3600, [&] { seen = Clock::UtcNowTicks(); });
    const double seenUnix = Clock::TicksToSeconds(seen - Clock::UNIX_EPOCH_TICKS);
    // Read 1 s into the run, the clock should be 3599 s behind. The tolerance of 5 s covers the
    // rounding of `before` and the time the launch takes, while an offset applied twice would be
    // an hour out.
    EXPECT_NEAR(seenUnix - double(before), -3600 + 1, 5);
    EXPECT_NE(Clock::UtcNowTicks() / Clock::TICKS_PER_SECOND, seen / Clock::TICKS_PER_SECOND)
        << "the run's clock is given back at its end";
}

TEST_F(AssetsSimTest, AClockOffsetThatIsNotANumberIsAUsageError) {
    // Covers text, an empty value and a number too large for a double.
    for (const char* bad : {"soon", "", "1e999"}) {
        try {
            ParseSimOptions({"--clock-offset", bad});
            ADD_FAILURE() << bad;
        } catch (const SimUsageError& e) {
            // The message must name the flag, so that the user can tell which argument was wrong.
            EXPECT_NE(std::string(e.what()).find("--clock-offset"), std::string::npos) << bad;
        }
    }
    EXPECT_THROW(ParseSimOptions({"--clock-offset"}), SimUsageError);
    // A leading minus belongs to the value and does not start another flag. A double holds -90.5
    // exactly, so plain equality works.
    EXPECT_EQ(ParseSimOptions({"--clock-offset", "-90.5"}).clockOffset, -90.5);
}

}  // namespace
}  // namespace prism
