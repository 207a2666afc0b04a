// The game-over screen's conversion with the game killed at every store
// write the screen makes, as a phone may kill a game at any moment. The
// coins and diamonds a player has saved never shrink: at each colour the
// stored materials plus ten per diamond are what they were, or that plus the
// run's coins, for all colours together.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "run_screen_fixture.hpp"
#include "temp_dir.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "write_boundary_trials.hpp"

namespace prism::test {
namespace {

using Colors = std::array<int, 3>;
using Phase = GameOverHUDController::Phase;
constexpr Colors DIAMONDS{3, 4, 0};
constexpr Colors MATERIALS{7, 9, 2};
constexpr Colors RUN_COINS{15, 2, 31};
constexpr int COINS_PER_DIAMOND = 10;

struct Stored {
    Colors diamonds;
    Colors materials;
};

Stored ReadBack(const std::filesystem::path& file) {
    SqliteStore store(file);
    Stored s{};
    for (int c = 0; c < 3; ++c) {
        s.diamonds[std::size_t(c)] = store.GetInt("Default:diamond_" + std::to_string(c));
        s.materials[std::size_t(c)] = store.GetInt("Default:material_" + std::to_string(c));
    }
    return s;
}

// What a colour's savings are worth in coins.
Colors Worth(const Stored& s) {
    Colors worth{};
    for (std::size_t c = 0; c < 3; ++c) worth[c] = s.materials[c] + COINS_PER_DIAMOND * s.diamonds[c];
    return worth;
}

class GameOverKilledTest : public RunScreenTest {
protected:
    // The rest of the run in the child: the player dies with the run's coins
    // and the screen goes through its conversion to its end.
    bool DieAndConvert() {
        Frame();
        RunUntilRunning();
        pickup.pickups = RUN_COINS;
        player.SetDistance(120);
        player.PlayerDead();
        for (int i = 0; i < 2000 && screen.phase() != Phase::Done; ++i) Frame();
        return screen.phase() == Phase::Done && !HasFailure();
    }

    GameOverHUDController& screen = *ui.Find("GameOverHUD")->GetComponent<GameOverHUDController>();
    TempDir folder;
    std::filesystem::path file = folder.path / "prismrun.db";
};

TEST_F(GameOverKilledTest, AtEveryWriteTheSavedCoinsAndDiamondsNeverShrinkAndMoveTogether) {
    ASSERT_EQ(screen.colorMaterialPerDiamonds, COINS_PER_DIAMOND);
    auto prepare = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        SqliteStore store(file);
        for (int c = 0; c < 3; ++c) {
            store.SetInt("Default:diamond_" + std::to_string(c), DIAMONDS[std::size_t(c)]);
            store.SetInt("Default:material_" + std::to_string(c), MATERIALS[std::size_t(c)]);
        }
    };
    const Colors before = Worth({DIAMONDS, MATERIALS});
    Colors after{};
    for (std::size_t c = 0; c < 3; ++c) after[c] = before[c] + RUN_COINS[c];

    const TrialResult result = AtEveryWriteBoundary(file, prepare, [this] { return DieAndConvert(); },
                                                    [&](int killedAt) {
                                                        const Stored s = ReadBack(file);
                                                        const Colors worth = Worth(s);
                                                        if (killedAt)
                                                            EXPECT_TRUE(worth == before || worth == after)
                                                                << worth[0] << " " << worth[1] << " " << worth[2];
                                                        else
                                                            EXPECT_EQ(worth, after);
                                                        for (int m : s.materials) EXPECT_LT(m, COINS_PER_DIAMOND);
                                                    });
    EXPECT_GE(result.writes, 1);
    RecordProperty("trials", result.trials);
}

}  // namespace
}  // namespace prism::test
