/*
 * Runs the full base setup, then replaces the HUD's task, which the finish later reads.
 */
#include "modes/scene_check_point8.hpp"

#include "ui/game_play_hud_controller.hpp"

namespace prism {

void SceneCheckPoint8::SetCheckPointInfo(const CheckPointInfo& info) {
    SceneCheckPointBase::SetCheckPointInfo(info);
    SceneHUD().SetCollectTask({FIXED_TASK, FIXED_TASK, FIXED_TASK});
}

}  // namespace prism
