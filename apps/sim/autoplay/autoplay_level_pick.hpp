#pragma once
// Points the autoplay at one checkpoint level: once the selection screen is
// up and its Start button can be pressed, it presses the level's button and
// then Start, as a player's taps would, and is done, whether or not the
// screen took them (a locked level is not selected; too few diamonds open
// the timed-reward offer instead of the level). The outcome is kept for
// the report.
#include <string>

namespace prism {

class AutoplayLevelPick {
public:
    explicit AutoplayLevelPick(std::string label) : label_(std::move(label)) {}

    // Call before every frame.
    void BeforeFrame();

    const std::string& label() const { return label_; }
    // "waiting" until the screen is up, then "started", "no such level",
    // "locked" or what the press of a button answered.
    const std::string& outcome() const { return outcome_; }
    bool done() const { return done_; }

private:
    void Finish(std::string outcome);

    std::string label_;
    std::string outcome_ = "waiting";
    bool done_ = false;
};

}  // namespace prism
