#pragma once
// An input backend driven by code (tests, the sim's scripted runs): every
// event queued here is delivered at the next frame's input poll, in the
// order it was queued.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input_backend.hpp"

namespace prism {

class ScriptedInput final : public InputBackend {
public:
    // Adds an InputSystem driven by a new ScriptedInput to `engine` and
    // returns the backend. Throws std::logic_error if the engine already has
    // an input system.
    static ScriptedInput& Install(Engine& engine);

    ScriptedInput();

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vec2 position);
    void MouseDown(int button, Vec2 position);
    void MouseUp(int button, Vec2 position);
    void SetScreenSize(int width, int height);

    // Events not yet delivered.
    std::size_t pendingCount() const { return queue_.size(); }

    void Poll(InputSink& sink) override;

private:
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Screen };
    struct Queued {
        Kind kind;
        KeyCode key = KeyCode::A;
        int id = 0;  // finger, mouse button, or screen width
        Vec2 position;
        int height = 0;
    };
    std::vector<Queued> queue_;
};

}  // namespace prism
