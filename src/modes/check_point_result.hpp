#pragma once
// The outcome of one checkpoint run, carried across the reload of the
// checkpoint scene to the selection screen, which consumes it once.
#include <array>
#include <string>

namespace prism {

struct CheckPointResult {
    using Amounts = std::array<int, 3>;

    // The run's pickup counters by colour.
    Amounts reward{};
    // The star row of extra rewards of a finish; zeros otherwise.
    Amounts extraReward{};
    // The level's stored progress before the run.
    float originFinished = 0;
    // 1 when finished, else the fraction of the level run (at most 0.99).
    float finished = 0;
    int finishedStar = 0;
    int score = 0;
    std::string checkPointName;

    // The empty value (the default) has no result.
    bool HasResult() const { return !checkPointName.empty(); }
};

}  // namespace prism
