/*
 * Turns script actions into input on a scripted device. The press happens at once and the release
 * is queued with BeforeNextFrame, so the game sees the key or finger down in between. Swipes and
 * taps share Stroke, and both keys and strokes get the device from Device, which sets it up on
 * first use and caches it.
 */
#include "sim_gestures.hpp"

#include <stdexcept>

#include "platform/input/input_system.hpp"
#include "platform/input/swipe_direction.hpp"
#include "platform/ui/ui_input_module.hpp"
#include "sim_session.hpp"

namespace prism {

ScriptedInput& SimGestures::Device(SimSession& session) {
    if (device) return *device;
    if (InputSystem* existing = InputSystem::Find()) {
        // An input system that already exists is reused, but dynamic_cast gives null for a backend
        // of another type, which could not take scripted presses.
        device = dynamic_cast<ScriptedInput*>(existing->backend());
        if (!device) throw std::logic_error("the sim's engine has an input system that scripts cannot drive");
    } else {
        device = &ScriptedInput::Install(session.GetEngine());
    }
    device->SetScreenSize(session.Options().screenWidth, session.Options().screenHeight);
    // Touches reach the buttons under them, as on a device.
    session.GetEngine().GetOrAddSystem<UiInputModule>();
    return *device;
}

void SimGestures::Key(const SimInputAction& action, SimSession& session) {
    const std::optional<KeyCode> key = ParseKeyCode(action.argument);
    if (!key) throw std::invalid_argument("sim input line " + std::to_string(action.line) + ": no key " + action.argument);
    ScriptedInput& input = Device(session);
    input.PressKey(*key);
    // The key is captured by value because the local optional is gone when the callback runs.
    session.BeforeNextFrame([&input, k = *key] { input.ReleaseKey(k); });
}

void SimGestures::Swipe(const SimInputAction& action, SimSession& session) {
    const std::optional<SwipeDirection> direction = ParseSwipeDirection(action.argument);
    if (!direction)
        throw std::invalid_argument("sim input line " + std::to_string(action.line) + ": no swipe " + action.argument);
    const Vec2 centre = session.ScreenSize() * 0.5f;
    Stroke(centre, centre + SwipeDirectionVector(*direction) * SWIPE_LENGTH, session);
}

void SimGestures::Tap(const SimInputAction& action, SimSession& session) { Stroke(action.point, action.point, session); }

void SimGestures::Stroke(Vec2 from, Vec2 to, SimSession& session) {
    ScriptedInput& input = Device(session);
    // A fresh id for each stroke keeps strokes due in the same frame apart.
    const int finger = nextFingerId++;
    input.TouchDown(finger, from);
    session.BeforeNextFrame([&input, finger, to] {
        input.TouchMove(finger, to);
        input.TouchUp(finger, to);
    });
}

}  // namespace prism
