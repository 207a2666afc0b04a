#pragma once
// What decides a run, and nothing else: the state (the seed) the game's
// random source starts the run from, the version of the content it was played with, the
// scene (and checkpoint level), the frame time and the fixed-step phase the
// run started on, and the input controller's request of every fixed step.
// Played through the same engine from the same start, the requests give the
// same run, step for step.
//
// The requests are kept run-length encoded: a run of steps with the same
// request is one entry, so a ten-minute run of a few hundred actions is a
// few hundred entries.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace prism {

// One step's request, as the input controller hands it to the player.
struct ReplayRequest {
    int8_t swipe = 0;  // -1 left, 0 none, 1 right (2 also reads as a jump)
    int8_t click = 0;  // 1 jump, 0 none
    bool operator==(const ReplayRequest&) const = default;
};

struct ReplayRun {
    uint32_t steps = 0;
    ReplayRequest request;
    bool operator==(const ReplayRun&) const = default;
};

struct Replay {
    // No checkpoint level: an endless scene.
    static constexpr int32_t NO_LEVEL = -1;
    // The run's score is not known (the run was cut short).
    static constexpr int32_t NO_SCORE = -1;

    uint64_t contentHash = 0;
    // The random source when the scene woke (Random::StateWords).
    std::array<uint32_t, 4> randomState{};
    float frameDt = 1.0f / 60;
    // The engine's fixed-step accumulator when the scene woke.
    double stepPhase = 0;
    std::string scene;
    int32_t level = NO_LEVEL;
    // The score the run's screen settled, as recorded; the run itself decides.
    int32_t score = NO_SCORE;
    std::vector<ReplayRun> runs;

    // Steps recorded: the sum of the runs' lengths.
    uint64_t Steps() const;
    // Adds one step's request; allocates only when a new run outgrows the reserve.
    void Append(ReplayRequest request);
    bool operator==(const Replay&) const = default;
};

// Reads a replay's requests step by step; after the last recorded step every
// request is none.
class ReplayCursor {
public:
    explicit ReplayCursor(const Replay& replay) : replay(&replay) {}
    ReplayRequest Next();
    // Whether every recorded step has been taken.
    bool AtEnd() const;

private:
    const Replay* replay;
    std::size_t run = 0;
    uint32_t taken = 0;
};

}  // namespace prism
