/*
 * Checks that releasing Escape clicks a UI button only when a click could be raised. KeyButton
 * builds a button with the key companion on a scripted keyboard, Tap drives one press and one
 * release through the engine, and the click counter shows the outcome. The engine must exist
 * before a KeyButton, whose constructor installs the keyboard into it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "player/keyboard_click_event.hpp"

namespace prism {
namespace {

// A button with the key companion; counts its clicks.
struct KeyButton {
    explicit KeyButton(Engine& engine) : device(ScriptedInput::Install(engine)) {
        // Registered under this object's address, which is how a test can later take the handler
        // off with Remove(&b).
        button.onClick.Add(this, [this] { ++clicks; });
        key.isListening = true;
    }
    // The key goes down in one frame and up in the next.
    void Tap(Engine& engine, KeyCode code) {
        device.PressKey(code);
        engine.Frame(0.02f);
        device.ReleaseKey(code);
        engine.Frame(0.02f);
    }
    ScriptedInput& device;
    GameObject& object = GameObject::Create("PauseButton");
    Button& button = object.AddComponent<Button>();
    KeyboardClickEvent& key = object.AddComponent<KeyboardClickEvent>();
    int clicks = 0;
};

TEST(KeyboardClickEvent, TheKeyPressesTheButtonOnReleaseOnlyWhenItCould) {
    struct Case {
        const char* what;
        bool listening;
        bool interactable;
        KeyCode pressed;
        int expectedClicks;
    };
    const Case cases[] = {
        {"escape released", true, true, KeyCode::Escape, 1},
        {"not listening", false, true, KeyCode::Escape, 0},
        {"not interactable", true, false, KeyCode::Escape, 0},
        {"another key", true, true, KeyCode::Space, 0},
    };
    for (const auto& c : cases) {
        // A new engine and button per case, so clicks starts at 0 each time.
        Engine engine;
        KeyButton b(engine);
        b.key.isListening = c.listening;
        b.button.interactable = c.interactable;
        b.Tap(engine, c.pressed);
        EXPECT_EQ(b.clicks, c.expectedClicks) << c.what;
    }
}

TEST(KeyboardClickEvent, AButtonWithoutClickHandlersOrOnAHiddenObjectIsLeftAlone) {
    Engine engine;
    KeyButton b(engine);
    // Leaves the button with no handler at all. Clicks would stay 0 either way, so the exception
    // count at the end is what tests this step.
    b.button.onClick.Remove(&b);
    b.Tap(engine, KeyCode::Escape);  // nothing to raise: no error either
    b.button.onClick.Add(&b, [&b] { ++b.clicks; });
    b.object.SetActive(false);
    b.Tap(engine, KeyCode::Escape);
    EXPECT_EQ(b.clicks, 0);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST(KeyboardClickEvent, PressingLikeATapStandsBackWhereATapCouldNotPress) {
    // This button is on no canvas: no tap reaches it.
    Engine engine;
    KeyButton b(engine);
    b.key.pressLikeATap = true;
    b.Tap(engine, KeyCode::Escape);
    EXPECT_EQ(b.clicks, 0);
    // With the flag off the same button does click, so the 0 above comes from the flag alone.
    b.key.pressLikeATap = false;
    b.Tap(engine, KeyCode::Escape);
    EXPECT_EQ(b.clicks, 1);
}

}  // namespace
}  // namespace prism
