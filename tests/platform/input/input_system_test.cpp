/*
 * Tests what the Input queries answer frame by frame when events come from a scripted backend.
 * Events queued between frames are applied when the next frame runs, and the answers then hold
 * until the following one. Keys and mouse buttons give held, down and up states, while touches
 * move through phases and leave the list after their last one. Pointers join the touches with the
 * left mouse button. The later tests cover screen size, an engine without input, and key names.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/core/screen.hpp"
#include "platform/input/scripted_input.hpp"

namespace prism {
namespace {

constexpr float DT = 0.02f;

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    ScriptedInput& script = ScriptedInput::Install(engine);
    void Frame() { engine.Frame(DT); }
};

struct KeyState {
    bool held, down, up;
    // The generated comparison covers all three flags, so one expectation also catches a flag that
    // is set when it should not be.
    bool operator==(const KeyState&) const = default;
};
KeyState Key(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{false, false, false}));
    script.PressKey(KeyCode::A);
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{true, true, false}));
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{true, false, false}));
    script.ReleaseKey(KeyCode::A);
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{false, false, true}));
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{false, false, false}));
    EXPECT_EQ(Key(KeyCode::D), (KeyState{false, false, false})) << "other keys are untouched";
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    script.PressKey(KeyCode::Space);
    script.ReleaseKey(KeyCode::Space);
    Frame();
    // A key pressed and released between two frames is not held, yet reports both down and up, so
    // a quick press is not lost.
    EXPECT_EQ(Key(KeyCode::Space), (KeyState{false, true, true}));
    Frame();
    EXPECT_EQ(Key(KeyCode::Space), (KeyState{false, false, false}));
}

TEST_F(InputTest, RepeatedDownIsNotANewPressAndStrayUpIsIgnored) {
    // D was never pressed, so this release must not show up as an up event.
    script.ReleaseKey(KeyCode::D);
    script.PressKey(KeyCode::A);
    Frame();
    EXPECT_EQ(Key(KeyCode::D), (KeyState{false, false, false}));
    script.PressKey(KeyCode::A);  // device key repeat
    Frame();
    EXPECT_EQ(Key(KeyCode::A), (KeyState{true, false, false}));
}

// Reads the key from inside Update, which shows that events are applied before components run in
// the same frame.
TEST_F(InputTest, ComponentsReadThisFramesKeysInUpdate) {
    struct Reader : Component {
        std::vector<int64_t> downFrames;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) downFrames.push_back(Time::frameCount());
        }
    };
    auto& reader = GameObject::Create("R").AddComponent<Reader>();
    Frame();
    script.PressKey(KeyCode::Escape);
    engine.RunFrames(3, DT);
    // During Update frameCount is the number of frames already finished: 0 in the first frame and
    // 1 in the one that gets the press. A single entry shows that the two frames after it do not
    // report the press again.
    EXPECT_EQ(reader.downFrames, (std::vector<int64_t>{1}));
}

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEnded) {
    script.TouchDown(3, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));

    script.TouchMove(3, {110, 200});
    script.TouchMove(3, {130, 205});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{130, 205}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, 5})) << "moves within a frame add up";

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));

    // The lift carries a position of its own, and the Ended touch reports that instead of the last
    // move's.
    script.TouchUp(3, {140, 205});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{140, 205}));
    // An ended touch stays listed for exactly one frame, so a reader that skips that frame misses
    // the lift.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Unlike a key, a touch has one phase at a time, so a down and up in the same frame are spread
// over two: Began first, Ended in the next. Began already carries the last position, (14, 10).
TEST_F(InputTest, TouchDownAndUpInOneFrameEndsInTheNextFrame) {
    script.TouchDown(1, {10, 10});
    script.TouchMove(1, {12, 10});
    script.TouchUp(1, {14, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{14, 10}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndCancelIsItsOwnPhase) {
    // Touches are listed in the order in which they went down, not by finger id: 7 comes before 2.
    script.TouchDown(7, {1, 1});
    script.TouchDown(2, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    script.TouchCancel(7);
    script.TouchMove(2, {3, 3});
    script.TouchMove(99, {5, 5});  // never went down: ignored
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Once the cancelled touch is gone, finger 2 moves up from index 1 to index 0. An index is no
    // lasting handle on a finger; the fingerId is.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, MouseButtonsAndTheLeftButtonAsPointer) {
    script.MouseMove({50, 60});
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
    EXPECT_EQ(Input::pointerCount(), 0) << "a hovering mouse is no pointer";

    script.MouseDown(0, {55, 60});
    // The second button is pressed as well, and still just one pointer is counted below.
    script.MouseDown(1, {55, 60});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
    ASSERT_EQ(Input::pointerCount(), 1);
    EXPECT_EQ(Input::GetPointer(0).fingerId, Touch::MOUSE_POINTER_ID);
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Began);

    script.MouseMove({80, 60});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Moved);
    // The pointer went down at x = 55 and moved to 80, so the delta is 25. It is measured from the
    // press, not from the hover position of 50.
    EXPECT_EQ(Input::GetPointer(0).deltaPosition, (Vec2{25, 0}));

    script.MouseUp(0, {80, 60});
    script.MouseUp(1, {80, 60});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::pointerCount(), 0);
    // Buttons 0 to 2 are valid in this test; an index past them throws instead of answering false.
    EXPECT_THROW(Input::GetMouseButton(3), std::out_of_range);
}

TEST_F(InputTest, PointersListTouchesBeforeTheMouse) {
    // The mouse is pressed before the touch, yet it is listed after it: the order across devices
    // does not depend on which came first.
    script.MouseDown(0, {1, 1});
    script.TouchDown(4, {2, 2});
    Frame();
    ASSERT_EQ(Input::pointerCount(), 2);
    EXPECT_EQ(Input::GetPointer(0).fingerId, 4);
    EXPECT_EQ(Input::GetPointer(1).fingerId, Touch::MOUSE_POINTER_ID);
    EXPECT_THROW(Input::GetPointer(2), std::out_of_range);
}

TEST_F(InputTest, ScreenSizeFollowsTheBackendAndRefusesNonsense) {
    script.SetScreenSize(800, 600);
    Frame();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    // Emptied first, so that the warning found below comes from the refused size.
    Log::Clear();
    script.SetScreenSize(0, 600);
    Frame();
    // A refused size leaves the last good one in force, so the width stays 800 instead of becoming
    // 0.
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "screen of 0x600"));
}

// State queries answer false or 0 when the engine has no input system, so callers need no check of
// their own. Asking for a touch by index still throws, as with an empty touch list.
TEST(InputWithoutSystem, AnEngineWithoutInputHasNoDevices) {
    Engine engine;
    engine.Frame(DT);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::pointerCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputWithoutSystem, InstallingTwiceIsRefused) {
    Engine engine;
    ScriptedInput::Install(engine);
    EXPECT_THROW(ScriptedInput::Install(engine), std::logic_error);
}

TEST(KeyCodeNames, RoundTripAndRejectUnknown) {
    // Relies on the key codes running from 0 to KEY_CODE_COUNT - 1 without gaps, since each index
    // is cast to a KeyCode.
    for (std::size_t i = 0; i < KEY_CODE_COUNT; ++i) {
        auto key = KeyCode(i);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(ParseKeyCode("Space"), KeyCode::Space);
    // Names are case-sensitive, and an unknown one gives an empty result, not an exception.
    EXPECT_EQ(ParseKeyCode("space"), std::nullopt);
    EXPECT_EQ(ParseKeyCode(""), std::nullopt);
}

}  // namespace
}  // namespace prism
