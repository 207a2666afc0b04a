#pragma once
// The home scene's settings "SettingPanel": the heading and the buttons
// "Music", "Sound" and "Control", each labelled with its current state, and
// "Home" (Escape) back to the title panel.
#include "platform/core/game_object.hpp"

namespace prism {

class HomeController;

GameObject& BuildSettingPanel(GameObject& homeHud, HomeController& home);

}  // namespace prism
