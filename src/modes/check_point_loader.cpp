/*
 * Starts the checkpoint scene from its card. The scene check comes first, so an unregistered scene
 * leaves controls and button as they were.
 */
#include "modes/check_point_loader.hpp"

#include "app/analytics_helper.hpp"
#include "modes/mode_card_start.hpp"

namespace prism {

void CheckPointLoader::StartGame() {
    if (!ModeCardStart::SceneExists(*this, scene)) return;
    ModeCardStart::HideControls(panel.Get());
    ModeCardStart::DisableButton(*this);
    ModeCardStart::LoadThroughAnimation(*this, scene);
    AnalyticsHelper::LogEvent("StartCheckPoint");
    AnalyticsHelper::LogEvent("StartGame");
}

}  // namespace prism
