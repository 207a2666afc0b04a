/*
 * Packs requests into runs and reads them back step by step through a cursor, which points at the
 * replay and so must not outlive it.
 */
#include "app/replay.hpp"

namespace prism {

uint64_t Replay::Steps() const {
    uint64_t steps = 0;
    for (const ReplayRun& run : runs) steps += run.steps;
    return steps;
}

void Replay::Append(ReplayRequest request) {
    // A run at the largest count is left alone and a new one begun, so steps cannot wrap to 0.
    if (!runs.empty() && runs.back().request == request && runs.back().steps < UINT32_MAX) {
        ++runs.back().steps;
        return;
    }
    runs.push_back({1, request});
}

bool ReplayCursor::AtEnd() const {
    // The steps taken count against the current run only; later runs of no steps do not hold off
    // the end.
    for (std::size_t i = run; i < replay->runs.size(); ++i)
        if (replay->runs[i].steps > (i == run ? taken : 0)) return false;
    return true;
}

ReplayRequest ReplayCursor::Next() {
    while (run < replay->runs.size() && taken >= replay->runs[run].steps) {
        ++run;
        taken = 0;
    }
    if (run >= replay->runs.size()) return {};
    ++taken;
    return replay->runs[run].request;
}

}  // namespace prism
