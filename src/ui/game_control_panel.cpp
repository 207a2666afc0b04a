/*
 * Opens a panel from a template, shows the stored control type on it and closes it.
 */
#include "ui/game_control_panel.hpp"

#include "app/player_setting.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"

namespace prism {

GameControlPanel* GameControlPanel::StartPanel(Canvas& canvas, const ObjectTemplate& panelTemplate) {
    GameObject& panel = Instantiate(panelTemplate, &canvas.gameObject());
    if (auto* control = panel.GetComponent<GameControlPanel>()) return control;
    Log::Error("GameControlPanel: the template \"" + panelTemplate.name + "\" has no GameControlPanel");
    // The copy is already under the canvas, so returning without this would leave it there with
    // nothing to close it.
    Destroy(panel);
    return nullptr;
}

void GameControlPanel::UpdatePanel() {
    const int chosen = PlayerSetting::PlayerControllerType();
    // A stored type outside the list leaves every object off.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (GameObject* type = types[i].Get()) type->SetActive(int(i) == chosen);
}

void GameControlPanel::ClosePanel() {
    onPanelWillClose.Raise();
    Destroy(gameObject());
}

}  // namespace prism
