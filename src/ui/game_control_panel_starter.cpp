/*
 * Opens the control panel for early launches and ties the game's pause to it.
 */
#include "ui/game_control_panel_starter.hpp"

#include "app/game.hpp"
#include "app/game_info.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "ui/game_control_panel.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {

void GameControlPanelStarter::Start() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) {
        Log::Error(NOT_ON_CANVAS_MESSAGE);
        return;
    }
    // With the default 3, a count of 2 opens the panel and 3 does not.
    if (GameInfo::LaunchTimes() >= autoShowPanelBeforeLaunchTimes) return;
    PreloadedTemplates* templates = PreloadedTemplates::Instance();
    if (!templates || !templates->controlDemoPanel) {
        Log::Error(Describe() + ": there is no control panel template to open");
        return;
    }
    Game* game = Game::Instance();
    if (game) game->PauseGame();
    GameControlPanel* opened = GameControlPanel::StartPanel(*canvas, *templates->controlDemoPanel);
    if (!opened) {
        // No panel means no closing event, so the pause must be undone here.
        if (game) game->ResumeGame();
        return;
    }
    opened->onPanelWillClose.Add(this, [] {
        // Looks the game up again, because it may be gone by the time the panel closes.
        if (Game* g = Game::Instance()) g->ResumeGame();
    });
}

}  // namespace prism
