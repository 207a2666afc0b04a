// The first launch with the game killed at every store write it makes, as a
// phone may kill a game at any moment: the gift, the switches and the
// first-launch date are stored together or not at all, and a first launch
// cut short before its commit is made up by the next launch.
#include <gtest/gtest.h>

#include <string>

#include "app/game_info.hpp"
#include "home_scene_fixture.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"
#include "write_boundary_trials.hpp"

namespace prism::test {
namespace {

struct FirstLaunchState {
    bool dated = false;
    int diamonds[3] = {0, 0, 0};
    float music = 0, sound = 0;
    int control = 0;
};

FirstLaunchState ReadBack(const std::filesystem::path& file) {
    SqliteStore store(file);
    FirstLaunchState s;
    s.dated = store.HasKey(GameInfo::FIRST_LAUNCH_KEY);
    for (int c = 0; c < 3; ++c) s.diamonds[c] = store.GetInt("Default:diamond_" + std::to_string(c));
    s.music = store.GetFloat("Default:MusicVoice");
    s.sound = store.GetFloat("Default:SoundVoice");
    s.control = store.GetInt("Default:ControllerType");
    return s;
}

bool Whole(const FirstLaunchState& s) {
    return s.dated && s.diamonds[0] == 10 && s.diamonds[1] == 10 && s.diamonds[2] == 10 && s.music == 1 &&
           s.sound == 1 && s.control == 1;
}
bool Untouched(const FirstLaunchState& s) {
    return !s.dated && s.diamonds[0] == 0 && s.diamonds[1] == 0 && s.diamonds[2] == 0 && s.music == 0 &&
           s.sound == 0 && s.control == 0;
}

class FirstLaunchKilledTest : public HomeSceneTest {
protected:
    bool LaunchToTheEnd() {
        Launch();
        Seconds(0.5f);
        return !HasFailure();
    }
    TempDir folder;
    std::filesystem::path file = folder.path / "prismrun.db";
};

TEST_F(FirstLaunchKilledTest, TheGiftIsWholeOrNotThereAndTheNextLaunchMakesItUp) {
    const TrialResult result = AtEveryWriteBoundary(
        file, [this] { std::filesystem::remove(file); }, [this] { return LaunchToTheEnd(); },
        [this](int killedAt) {
            const FirstLaunchState s = ReadBack(file);
            EXPECT_TRUE(Whole(s) || Untouched(s)) << "a first launch half stored";
            if (killedAt == 0) {
                EXPECT_TRUE(Whole(s));
            }
            if (Untouched(s)) {
                // The player starts the game again.
                EXPECT_FALSE(KilledAtWrite(file, 0, [this] { return LaunchToTheEnd(); }));
                EXPECT_TRUE(Whole(ReadBack(file))) << "the next launch gives what the first could not";
            }
        });
    EXPECT_GT(result.writes, 1);
}

}  // namespace
}  // namespace prism::test
