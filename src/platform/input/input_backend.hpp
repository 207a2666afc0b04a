#pragma once
// What an input backend (scripted, SDL2, browser) delivers. Once per frame the
// input system asks its backend to hand over every event that arrived since
// the previous frame, oldest first, through an InputSink.
//
// Positions are in pixels from the bottom-left corner of the screen; backends
// whose devices count from the top flip them. Mouse buttons: 0 left, 1 right,
// 2 middle; others are ignored.
#include "platform/core/math.hpp"
#include "platform/input/key_code.hpp"

namespace prism {

class InputSink {
public:
    virtual void KeyDown(KeyCode key) = 0;
    virtual void KeyUp(KeyCode key) = 0;
    virtual void TouchDown(int fingerId, Vec2 position) = 0;
    virtual void TouchMove(int fingerId, Vec2 position) = 0;
    virtual void TouchUp(int fingerId, Vec2 position) = 0;
    virtual void TouchCancel(int fingerId) = 0;
    virtual void MouseMove(Vec2 position) = 0;
    virtual void MouseButtonDown(int button, Vec2 position) = 0;
    virtual void MouseButtonUp(int button, Vec2 position) = 0;
    // The window or canvas changed size (and once at start).
    virtual void ScreenSize(int width, int height) = 0;

protected:
    ~InputSink() = default;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Hands every event that arrived since the previous call to `sink`.
    virtual void Poll(InputSink& sink) = 0;
};

}  // namespace prism
