#pragma once
// Scripted keys and touches for the sim's input actions: each one goes down
// in the frame it is due and comes up in the next, on a scripted input
// device with a 1280x720 screen that the first action installs. Touches go
// through the UI's event system too, so a tap presses the button under it.
#include "platform/input/scripted_input.hpp"
#include "sim_input_script.hpp"

namespace prism {

class SimSession;

class SimGestures {
public:
    // Pixels a scripted swipe travels, well beyond any swipe threshold.
    static constexpr float SWIPE_LENGTH = 200;

    void Key(const SimInputAction& action, SimSession& session);
    void Swipe(const SimInputAction& action, SimSession& session);
    void Tap(const SimInputAction& action, SimSession& session);

private:
    ScriptedInput& Device(SimSession& session);
    // One finger down at `from` now, lifted at `to` before the next frame.
    void Stroke(Vec2 from, Vec2 to, SimSession& session);

    ScriptedInput* device = nullptr;
    int nextFingerId = 1;
};

}  // namespace prism
