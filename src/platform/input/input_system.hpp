#pragma once
// The engine's input facility: once per frame (PollInput, the first thing a
// frame does) it takes the backend's events and turns them into the state the
// frame reads: keys held, pressed and released this frame; touches with their
// phases; the mouse buttons and position. Screen sizes the backend reports go
// to the engine's Screen.
//
// A press and a release that arrive in the same frame are both reported: the
// key reads down and up in that frame. A touch that goes down and up in the
// same frame reads Began in that frame and Ended in the next, so no tap is
// lost to a slow frame.
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input_backend.hpp"
#include "platform/input/touch.hpp"

namespace prism {

class InputSystem final : public EngineSystem, private InputSink {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    // A null backend means no input devices: nothing is ever pressed.
    explicit InputSystem(std::unique_ptr<InputBackend> backend);

    // The current engine's input system, or null when it has none.
    static InputSystem* Find();

    InputBackend* backend() const { return backend_.get(); }

    void PollInput() override;

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }

    int touchCount() const { return int(touches_.size()); }
    // Throws std::out_of_range outside 0..touchCount()-1.
    const Touch& GetTouch(int index) const;

    // Buttons 0..2; others throw std::out_of_range.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }

    // The touches, then the left mouse button as one more finger
    // (Touch::MOUSE_POINTER_ID) while it is down and in the frame it is released.
    int pointerCount() const { return touchCount() + (mousePointer_ ? 1 : 0); }
    const Touch& GetPointer(int index) const;

private:
    // A touch and, for one that was lifted in the frame it went down, the end
    // it reports in the next frame.
    struct Slot {
        Touch touch;
        std::optional<TouchPhase> pendingEnd;
    };

    static std::size_t Index(KeyCode key) { return std::size_t(key); }
    static int ButtonIndex(int button);
    Slot* FindTouch(int fingerId);
    static void Advance(Slot& slot);
    static void Move(Slot& slot, Vec2 position);
    static void End(Slot& slot, Vec2 position, TouchPhase phase);

    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void TouchDown(int fingerId, Vec2 position) override;
    void TouchMove(int fingerId, Vec2 position) override;
    void TouchUp(int fingerId, Vec2 position) override;
    void TouchCancel(int fingerId) override;
    void MouseMove(Vec2 position) override;
    void MouseButtonDown(int button, Vec2 position) override;
    void MouseButtonUp(int button, Vec2 position) override;
    void ScreenSize(int width, int height) override;

    std::unique_ptr<InputBackend> backend_;
    std::bitset<KEY_CODE_COUNT> held_, down_, up_;
    std::vector<Slot> touches_;
    std::bitset<MOUSE_BUTTON_COUNT> mouseHeld_, mouseDown_, mouseUp_;
    Vec2 mousePosition_;
    std::optional<Slot> mousePointer_;
};

}  // namespace prism
