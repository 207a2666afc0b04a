// The end of the timed reward with the game killed at every store write it
// makes, over and over, as a phone may kill a game at any moment: however
// many launches die and wherever they die, the reward is paid exactly once,
// and only together with the record that says it was paid.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets_fixture.hpp"
#include "scenes/templates/item_cd_manager_template.hpp"
#include "temp_dir.hpp"
#include "write_boundary_trials.hpp"

namespace prism::test {
namespace {

using Counts = std::array<int, 3>;
constexpr int64_t MINUTE = 60 * Clock::TICKS_PER_SECOND;
constexpr Counts BEFORE{5, 5, 1};
constexpr Counts PAID{25, 25, 21};
// Launches killed at the same write before one that is left to finish.
constexpr int KILLED_LAUNCHES = 3;

const std::string RECORD_KEY = "Default:CDProcessor_DiamondTimingReward";

struct Stored {
    Counts diamonds;
    bool ticking;
};

Stored ReadBack(const std::filesystem::path& file) {
    SqliteStore store(file);
    Stored s{};
    for (int c = 0; c < 3; ++c) s.diamonds[std::size_t(c)] = store.GetInt("Default:diamond_" + std::to_string(c));
    s.ticking = nlohmann::json::parse(store.GetString(RECORD_KEY)).at("Ticking").get<bool>();
    return s;
}

// A launch of the game three minutes after a two-minute reward started: the
// shared objects as the start-up makes them, frames until the cooldown has
// ended (its first check is 0.2 s in).
bool LaunchAfterTheEnd() {
    Clock::SetFake(NEW_YEAR_2024 + 3 * MINUTE);
    Engine engine;
    GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
    Instantiate(*ItemCDManagerTemplate());
    for (int i = 0; i < 50 && ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>(); ++i) {
        engine.Frame(DT);
        Clock::AdvanceFake(DT);
    }
    return !ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>();
}

TEST(CooldownEndKilled, AtEveryWriteOfEveryLaunchTheRewardIsPaidOnceWithItsRecord) {
    TempDir folder;
    const auto file = folder.path / "prismrun.db";
    auto prepare = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        SqliteStore store(file);
        for (int c = 0; c < 3; ++c) store.SetInt("Default:diamond_" + std::to_string(c), BEFORE[std::size_t(c)]);
        store.SetString(RECORD_KEY, "{\"StartTicks\":" + std::to_string(NEW_YEAR_2024) +
                                        ",\"EndTicks\":" + std::to_string(NEW_YEAR_2024 + 2 * MINUTE) +
                                        ",\"Ticking\":true,\"diamondsReward\":[20,20,20]}");
    };
    // Paid and marked paid, or neither.
    auto expectWholeOrNothing = [&] {
        const Stored s = ReadBack(file);
        if (s.ticking)
            EXPECT_EQ(s.diamonds, BEFORE) << "paid while the record still runs";
        else
            EXPECT_EQ(s.diamonds, PAID) << "marked paid without the whole reward";
    };
    int launches = 0;
    const TrialResult result = AtEveryWriteBoundary(file, prepare, LaunchAfterTheEnd, [&](int killedAt) {
        ++launches;
        expectWholeOrNothing();
        if (!killedAt) return;
        for (int again = 1; again < KILLED_LAUNCHES; ++again) {
            ++launches;
            KilledAtWrite(file, killedAt, LaunchAfterTheEnd);
            expectWholeOrNothing();
        }
        ++launches;
        EXPECT_FALSE(KilledAtWrite(file, 0, LaunchAfterTheEnd));
        const Stored s = ReadBack(file);
        EXPECT_EQ(s.diamonds, PAID) << "exactly one reward after the launch that finished";
        EXPECT_FALSE(s.ticking);
    });
    EXPECT_GE(result.writes, 1);
    RecordProperty("trials", result.trials);
    RecordProperty("launches", launches);
}

}  // namespace
}  // namespace prism::test
