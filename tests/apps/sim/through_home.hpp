#pragma once
// A player's way from launch into an endless run, as sim input lines: the
// control panel that opens by itself on the first launches is closed (on
// later launches that click is refused, which changes nothing), then
// "Start", then the endless card's "Play". The run's scene loads at
// RUN_START seconds.
#include <string>

namespace prism::test {

inline constexpr double RUN_START = 2.5;
inline constexpr int THROUGH_HOME_CLICKS = 3;

inline const std::string THROUGH_HOME_TO_RUN =
    "1.5 click:UI/GameControlPanel/Panel/Close\n"
    "2.0 click:UI/HomeHUD/StartPanel/Start\n"
    "2.5 click:UI/HomeHUD/SelectGamePanel/Cards/LeftContainer/EndlessCard/Play\n";

// From the home scene's title panel (no control panel open) into a run, from `at` seconds on.
inline std::string HomeToRun(double at) {
    return std::to_string(at) + " click:UI/HomeHUD/StartPanel/Start\n" + std::to_string(at + 0.5) +
           " click:UI/HomeHUD/SelectGamePanel/Cards/LeftContainer/EndlessCard/Play\n";
}

}  // namespace prism::test
