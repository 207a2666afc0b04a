/*
 * Drives the UI from scripted mouse, touch and key events instead of calling the event system
 * directly. A test queues events on the device, then runs a frame so that UiInputModule can pass
 * them on, and only then checks the button or field. The device, canvas and button pointers refer
 * to objects set up anew for each test.
 */
#include "platform/input/input_system.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_input_module.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

class UiInput : public UITest {
protected:
    void SetUp() override {
        device = &ScriptedInput::Install(engine);
        engine.AddSystem<UiInputModule>();
        canvas = &MakeCanvas("UI");
        button = &MakeButton("Play", canvas->gameObject(), {100, 100}, {200, 80}, &clicks);
    }
    void Frame() { engine.Frame(0.02f); }

    ScriptedInput* device = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiInput, MouseClicksAndTouchTapsPressButtons) {
    device->MouseDown(0, {150, 140});
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    // The pointer has moved slightly but is still inside the button (x 100 to 300, y 100 to 180),
    // so the release counts as a click.
    device->MouseUp(0, {152, 141});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // Down and up within one frame is still a tap.
    device->TouchDown(3, {120, 120});
    device->TouchUp(3, {120, 120});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 2);

    // Lifted elsewhere: no click.
    device->TouchDown(4, {120, 120});
    Frame();
    device->TouchMove(4, {600, 600});
    Frame();
    device->TouchUp(4, {600, 600});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInput, ATouchTakenAwayClicksNothing) {
    device->TouchDown(1, {150, 140});
    Frame();
    // Without this check the test could pass on a touch that never reached the button.
    ASSERT_TRUE(button->isPressed());
    device->TouchCancel(1);
    Frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, EditingKeysReachTheFocusedField) {
    auto& field = MakeImage("Name", canvas->gameObject(), {400, 100}, {300, 50}).gameObject().AddComponent<InputField>();
    int ended = 0;
    // The listener writes to a local, so the edit has to end before the test returns; Return does
    // that below.
    field.onEndEdit.Add(this, [&ended](const std::string&) { ++ended; });
    field.ActivateInputField();
    field.AppendText("Abc");
    device->PressKey(KeyCode::Backspace);
    device->ReleaseKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field.text(), "Ab");
    device->PressKey(KeyCode::Return);
    Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace prism
