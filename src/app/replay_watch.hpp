#pragma once
// How fast a watched run plays: how many of the run's frames each shown
// frame plays (1, 2 or 4). The program's frame loop reads it; every frame
// keeps the run's recorded frame time, so a faster watch plays the very
// same run, only sooner. Pausing is the game's own pause.
#include <array>

namespace prism {

class ReplayWatch {
public:
    static constexpr std::array<int, 3> SPEEDS = {1, 2, 4};

    static int Speed();
    // A speed not in SPEEDS is refused (std::invalid_argument).
    static void SetSpeed(int speed);
};

}  // namespace prism
