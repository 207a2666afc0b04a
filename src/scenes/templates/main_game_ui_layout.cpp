/*
 * Assembles a run's canvas from screens that have builders of their own. BuildRunUI makes the
 * canvas with the HUD, pause screen and replay panel; BuildMainGameUI takes that result and adds
 * the game-over screen last, so it follows the others among the canvas's children.
 */
#include "scenes/templates/main_game_ui_layout.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "scenes/templates/game_over_hud_layout.hpp"
#include "scenes/templates/game_play_hud_layout.hpp"
#include "scenes/templates/pause_hud_layout.hpp"
#include "scenes/templates/replay_watch_layout.hpp"
#include "ui_helpers/auto_scale_with_screen.hpp"

namespace prism {

GameObject& BuildRunUI() {
    GameObject& ui = GameObject::Create(MAIN_GAME_UI_NAME);
    auto& scaler = ui.AddComponent<CanvasScaler>();
    auto& autoScale = ui.AddComponent<AutoScaleWithScreen>();
    // Shares the auto-scale component's standard size, so the two agree.
    scaler.referenceResolution = {autoScale.standard_width, autoScale.standard_height};
    ui.AddComponent<Canvas>();
    BuildGamePlayHUD(ui);
    BuildPauseHUD(ui);
    BuildReplayWatchPanel(ui);
    return ui;
}

GameObject& BuildMainGameUI(std::string_view sceneName) {
    GameObject& ui = BuildRunUI();
    BuildGameOverHUD(ui, sceneName);
    return ui;
}

}  // namespace prism
