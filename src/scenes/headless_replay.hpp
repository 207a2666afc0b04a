#pragma once
// Plays a replay headless, in an engine of its own: no window, no sound, a
// memory store, offline. The run goes through the game's own scenes and
// screens, so its outcome is what the game-over screen would show. The
// process may run one at a time (the engine, the random source and the store
// are the process's).
#include <array>
#include <cstdint>
#include <vector>

#include "app/replay.hpp"

namespace prism {

struct ReplayOutcome {
    // Whether the run reached Over and its screen settled the score.
    bool over = false;
    int score = 0;
    float distance = 0;
    std::array<int, 3> pickups{};
    std::vector<int> airCombos;
    uint64_t steps = 0;
};

class HeadlessReplay {
public:
    // A run that has not ended this long after its last recorded step never will.
    static constexpr double SLACK_SECONDS = 60;

    // Throws ReplayFormatError for a replay of other content or of a scene
    // the game does not have.
    static ReplayOutcome Play(const Replay& replay);
};

}  // namespace prism
