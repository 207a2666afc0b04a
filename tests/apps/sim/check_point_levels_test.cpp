// No impossible level ships: the autoplay, pointed at each level of the
// checkpoint mode from its selection screen, reaches the finish and earns
// all three stars. The levels before it are stored as finished, as a
// player who got there would have them, and the start is paid for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/player_assets_center.hpp"
#include "autoplay/autoplay_run.hpp"
#include "modes/check_point_status.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "scenes/check_point_scene.hpp"

namespace prism {
namespace {

constexpr int LEVELS = 12;
// Beyond the level's own running time: the fall onto the road, the payment and the finish.
constexpr double SPARE_SECONDS = 20;

class CheckPointLevelsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Log::Clear();
        SelectCheckPointPanel::result = {};
    }
    void TearDown() override { SelectCheckPointPanel::result = {}; }
};

TEST_P(CheckPointLevelsTest, TheAutoplayFinishesItWithThreeStars) {
    const int index = GetParam();
    AutoplayRun run(CHECK_POINT_SCENE_NAME, 41);
    // The scene loads at the end of the first frame; the screen sorts its buttons in the second.
    run.Frame();
    run.Frame();
    const SelectCheckPointPanel* panel = FindObjectOfType<SelectCheckPointPanel>();
    ASSERT_NE(panel, nullptr);
    const auto& buttons = panel->CheckPointButtons();
    ASSERT_EQ(buttons.size(), std::size_t(LEVELS));
    const CheckPointButton& level = *buttons[std::size_t(index)];
    const std::string name = level.checkPointName(), label = level.nameTextString;
    const double seconds = level.checkPointRawDistance() / 10 + SPARE_SECONDS;
    for (int before = 0; before < index; ++before) {
        CheckPointStatus status(buttons[std::size_t(before)]->checkPointName());
        status.finished = 1;
        status.Store();
    }
    for (int colour = 0; colour < PlayerAssetsCenter::COLOR_COUNT; ++colour)
        PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[std::size_t(colour)], 5);
    // Entered again, the mode shows what is stored now.
    SceneManager::LoadScene(CHECK_POINT_SCENE_NAME);
    run.Frame();
    run.PointAtLevel(label);

    const double end = Time::unscaledTime() + seconds;
    while (!SelectCheckPointPanel::result.HasResult() && Time::unscaledTime() < end) run.Frame();
    ASSERT_EQ(run.LevelPick()->outcome(), "started");
    const CheckPointResult& result = SelectCheckPointPanel::result;
    ASSERT_EQ(result.checkPointName, name);
    EXPECT_EQ(result.finished, 1) << name << " was left at " << result.finished;
    EXPECT_EQ(result.finishedStar, 3) << name << ": pickups " << result.reward[0] << ", " << result.reward[1] << ", "
                                      << result.reward[2];
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CheckPointLevelsTest, ::testing::Range(0, LEVELS),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace prism
