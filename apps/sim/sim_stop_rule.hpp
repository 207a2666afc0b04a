#pragma once
// When a sim run ends: after --seconds of the sim's clock; with --until-over
// at the end of the frame in which the game state became Over (plus
// --after-over seconds), or after --seconds if it never does.
#include <optional>

#include "sim_options.hpp"

namespace prism {

class SimStopRule {
public:
    explicit SimStopRule(const SimOptions& options)
        : seconds(options.seconds), untilOver(options.untilOver), afterOver(options.afterOver) {}

    // After each frame: `now` is the sim's clock at the frame's end.
    void NoteFrame(double now, bool stateIsOver) {
        if (untilOver && !overAt && stateIsOver) overAt = now;
    }
    bool ShouldStop(double now) const {
        constexpr double EPSILON = 1e-9;
        if (overAt) return now + EPSILON >= *overAt + afterOver;
        return now + EPSILON >= seconds;
    }

private:
    double seconds;
    bool untilOver;
    double afterOver;
    std::optional<double> overAt;
};

}  // namespace prism
