#pragma once
// When a sim run ends: after --seconds of the sim's clock; with --until-over
// at the end of the frame in which the game state became Over (plus
// --after-over seconds), or after --seconds if it never does. The autoplay
// survives for as long as it is let play, so with --until-over it lets go of
// the keys after --seconds (see HandsOff) and the run ends by the game's own
// rules, waiting at most HANDS_OFF_LIMIT more seconds for Over.
#include "sim_options.hpp"

namespace prism {

class SimStopRule {
public:
    static constexpr double HANDS_OFF_LIMIT = 120;

    explicit SimStopRule(const SimOptions& options)
        : seconds(options.seconds),
          untilOver(options.untilOver),
          afterOver(options.afterOver),
          autoplay(options.autoplay) {}

    // True once the autoplay should stop pressing keys.
    bool HandsOff(double now) const { return untilOver && autoplay && now + 1e-9 >= seconds; }

    // After each frame: `now` is the sim's clock at the frame's end.
    void NoteFrame(double now, bool stateIsOver) {
        if (untilOver && !over && stateIsOver) {
            over = true;
            overAt = now;
        }
    }
    bool ShouldStop(double now) const {
        constexpr double EPSILON = 1e-9;
        if (over) return now + EPSILON >= overAt + afterOver;
        return now + EPSILON >= seconds + (untilOver && autoplay ? HANDS_OFF_LIMIT : 0);
    }

private:
    double seconds;
    bool untilOver;
    double afterOver;
    bool autoplay;
    bool over = false;
    double overAt = 0;
};

}  // namespace prism
