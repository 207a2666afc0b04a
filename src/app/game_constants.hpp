#pragma once
// The codes of the three control types, as the stored control type holds them.

namespace prism {

struct GameConstants {
    static constexpr int GAME_CONTROLLER_TYPE_KEWBOARD = 0;
    static constexpr int GAME_CONTROLLER_TYPE_SCREEN_SWIPE = 1;
    static constexpr int GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA = 2;
};

}  // namespace prism
