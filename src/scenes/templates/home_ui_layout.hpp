#pragma once
// The home scene's user interface: the canvas "UI" (made for 1920x1080,
// scaling with the screen's shape) with the HomeController, the control
// panel starter and:
//   "Background"
//   "HomeHUD"   the three panels and the animator whose "GoHome",
//               "GoSetting" and "GoSelectScenes" clips (content/ui/
//               home_panels.json) show one of them: "StartPanel" (shown
//               first), "SettingPanel", "SelectGamePanel";
//   "Sounds"    the interface sounds "Click" and "Toggle".
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/input/swipe_recognizer.hpp"

namespace prism {

inline constexpr const char* HOME_UI_NAME = "UI";
inline constexpr const char* HOME_PANELS_CLIPS = "ui/home_panels.json";

struct HomeUISettings {
    std::vector<TemplateRef> cards;
    SwipeRecognizer::Settings swipe;
    int autoShowPanelBeforeLaunchTimes = 3;
    std::string wealthBoard;
};

GameObject& BuildHomeUI(const HomeUISettings& settings);

}  // namespace prism
