/*
 * Tests the backend that turns SDL events into the engine's keys, touches, mouse pointer, typed
 * text, pause calls and quit request. Helpers build events and push them onto SDL's queue, and the
 * next engine frame takes them off and updates the state that Input reports. A second fixture adds
 * a virtual game pad on top of the first one. It has to be plugged in before its buttons or stick
 * can be set, since those calls need the opened joystick.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/sdl/sdl_input_backend.hpp"

namespace prism {
namespace {

constexpr int W = 1280, H = 720;

struct PauseRecorder : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Events are pushed onto SDL's queue as a window system would deliver them;
// without a window, positions are pixels of the Screen.
class SdlInput : public ::testing::Test {
protected:
    SdlInput() {
        // There is no window to take a size from, so the Screen is set by hand before events are
        // converted to its pixels.
        Screen::SetSize(W, H);
        auto backend = std::make_unique<SdlInputBackend>();
        // Taken before the move, which hands ownership to the input system; after it `backend` is
        // empty. The raw pointer is valid as long as the engine keeps that system.
        device = backend.get();
        engine.AddSystem<InputSystem>(std::move(backend));
        device->onTextInput = [this](std::string_view text) { typed += text; };
    }

    // SDL copies the event into its queue, so a local one will do. It returns 1 when the event was
    // added and 0 when a filter dropped it, so both a drop and an error fail here.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Push(e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union in which motion and button events have different layouts, so only
        // the member that belongs to the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void Frame() { engine.Frame(0.02f); }

    Engine engine;
    // Not owned; the engine's input system holds the backend.
    SdlInputBackend* device = nullptr;
    std::string typed;
};

TEST_F(SdlInput, KeysWithoutRepeatsAndUnknownKeysLeftOut) {
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_F11);
    Key(SDL_KEYDOWN, SDLK_PRINTSCREEN);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
    Key(SDL_KEYDOWN, SDLK_a, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "an auto-repeat is not a new press";
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Key(SDL_KEYUP, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The accented letter takes two bytes in UTF-8, and the text must arrive with both of them in
    // order.
    std::strcpy(text.text.text, "h\xC3\xA9");
    Push(text);
    Frame();
    EXPECT_EQ(typed, "h\xC3\xA9");
}

TEST_F(SdlInput, TheMouseIsThePointerCountedFromTheBottom) {
    Mouse(SDL_MOUSEMOTION, 100, 20);
    Frame();
    // SDL counts y from the top and the engine from the bottom: 20 from the top of 720 becomes
    // 700.
    EXPECT_EQ(Input::mousePosition(), Vec2(100, H - 20));
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 600);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 600, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    ASSERT_EQ(Input::pointerCount(), 1) << "the left button is a pointer";
    EXPECT_EQ(Input::GetPointer(0).position, Vec2(300, H - 600));
    Mouse(SDL_MOUSEBUTTONUP, 310, 590);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInput, FingersAreTouchesWithSmallStableIds) {
    // SDL's finger ids can be large and here come from two touch devices, 7 and 8. The backend
    // hands out small ids instead, starting at 0.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f, 8);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch& first = Input::GetTouch(0);
    EXPECT_EQ(first.fingerId, 0);
    // 0.25 from the top is 0.75 from the bottom, so y is 540 of 720.
    EXPECT_EQ(first.position, Vec2(0.25f * W, 0.75f * H));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 5, 0.9f, 0.9f);  // never went down: ignored
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(0.5f * W, 0.75f * H));

    Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger gets the free id 0 but stands at index 1, behind the finger that was already
    // down. Id and index are separate things.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lifted finger's id is free again";

    // SDL's imitation mouse of a touch would be a second pointer.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInput, FocusAndMinimisingSendTheApplicationToTheBackgroundOnce) {
    auto& recorder = GameObject::Create("Recorder").AddComponent<PauseRecorder>();
    Frame();
    // Losing the focus and being minimised are two reasons to be in the background, but together
    // they give a single pause call. Both must be over before the application resumes.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_EQ(recorder.calls, std::vector<bool>{true});
    EXPECT_TRUE(device->inBackground());
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(recorder.calls, std::vector<bool>{true}) << "restored but still without the focus";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(device->inBackground());

    EXPECT_FALSE(device->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // A quit event just raises a flag for the caller to read; the frame itself still runs to its
    // end.
    Frame();
    EXPECT_TRUE(device->quitRequested());
}

}  // namespace
}  // namespace prism

namespace prism {
namespace {

// A pad plugged in through SDL's virtual joysticks, which SDL maps as a
// standard game controller, the way a real one reaches the backend.
class SdlGamepad : public SdlInput {
protected:
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The pad offers every axis and button of SDL's standard layout, so the constants used
        // below are valid indexes into it.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // The backend learns of the new pad from the event queue, so a frame must run before the
        // joystick can be looked up.
        Frame();
        // SDL finds a joystick by instance id only while it is open, so a non-null result shows
        // that the backend has opened it.
        joystick = SDL_JoystickFromInstanceID(instance);
        ASSERT_NE(joystick, nullptr) << "the backend opened the pad on arrival";
    }
    void Unplug() {
        ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
        // Cleared so that TearDown does not detach the pad a second time.
        joystick = nullptr;
    }
    void Button(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, down), 0) << SDL_GetError();
    }
    void Stick(float x) {
        // Scaled by 32767, the largest Sint16, so 1 does not overflow and -1 becomes -32767.
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767)), 0);
    }
    void TearDown() override {
        // The virtual pad belongs to SDL and not to the fixture, so one left attached could turn
        // up in the next test.
        if (joystick) Unplug();
    }

    int deviceIndex = -1;
    SDL_JoystickID instance = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepad, ButtonsAndTheStickArriveAsTheKeysTheyStandFor) {
    Plug();
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    } const cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
    };
    for (const Case& c : cases) {
        Button(c.button, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyCodeName(c.key);
        Button(c.button, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << KeyCodeName(c.key);
    }

    // Past half its travel the stick presses, and holds until back under 0.3.
    Stick(0.4f);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    Stick(0.8f);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    Stick(0.4f);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow)) << "no chatter near the threshold";
    // Swinging straight across to the other side releases one arrow and presses the other in the
    // same frame.
    Stick(-0.9f);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
}

TEST_F(SdlGamepad, APulledPadLetsGoOfWhatItHeldAndAPlugAgainWorks) {
    Plug();
    Stick(-1);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    // The stick is still fully to the left when the pad goes, so without a release LeftArrow would
    // stay held.
    Unplug();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

    // The second pad is a new SDL instance, so the backend has to open it afresh and keep nothing
    // from the first.
    Plug();
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace prism
