/*
 * Queues input calls as plain records and replays them into the sink in order when Poll runs. One
 * record type serves every event, and the switch in Poll reads just the fields its kind uses.
 * Install hands ownership of the backend to the engine's new InputSystem and leaves the caller a
 * reference for queueing.
 */
#include "platform/input/scripted_input.hpp"

#include <stdexcept>

#include "platform/input/input_system.hpp"

namespace prism {

ScriptedInput& ScriptedInput::Install(Engine& engine) {
    // Checked before anything is created, so a throw leaves the engine unchanged.
    if (engine.GetSystem<InputSystem>()) throw std::logic_error("the engine already has an input system");
    auto backend = std::make_unique<ScriptedInput>();
    // Taken before the move below empties the pointer; moving a unique_ptr does not move the
    // object, so the reference stays good while the input system owns it.
    ScriptedInput& ref = *backend;
    engine.AddSystem<InputSystem>(std::move(backend));
    return ref;
}

ScriptedInput::ScriptedInput() { queue_.reserve(32); }

void ScriptedInput::PressKey(KeyCode key) { queue_.push_back({Kind::KeyDown, key, 0, {}, 0}); }
void ScriptedInput::ReleaseKey(KeyCode key) { queue_.push_back({Kind::KeyUp, key, 0, {}, 0}); }
void ScriptedInput::TouchDown(int fingerId, Vec2 position) {
    // KeyCode::A merely fills the key field here and in the calls below; Poll reads it for key
    // events alone.
    queue_.push_back({Kind::TouchDown, KeyCode::A, fingerId, position, 0});
}
void ScriptedInput::TouchMove(int fingerId, Vec2 position) {
    queue_.push_back({Kind::TouchMove, KeyCode::A, fingerId, position, 0});
}
void ScriptedInput::TouchUp(int fingerId, Vec2 position) {
    queue_.push_back({Kind::TouchUp, KeyCode::A, fingerId, position, 0});
}
void ScriptedInput::TouchCancel(int fingerId) { queue_.push_back({Kind::TouchCancel, KeyCode::A, fingerId, {}, 0}); }
void ScriptedInput::MouseMove(Vec2 position) { queue_.push_back({Kind::MouseMove, KeyCode::A, 0, position, 0}); }
void ScriptedInput::MouseDown(int button, Vec2 position) {
    queue_.push_back({Kind::MouseDown, KeyCode::A, button, position, 0});
}
void ScriptedInput::MouseUp(int button, Vec2 position) {
    queue_.push_back({Kind::MouseUp, KeyCode::A, button, position, 0});
}
void ScriptedInput::SetScreenSize(int width, int height) {
    // The width travels in the id field, so 1280 by 720 is queued as id 1280, height 720.
    queue_.push_back({Kind::Screen, KeyCode::A, width, {}, height});
}

void ScriptedInput::Poll(InputSink& sink) {
    // The sink must not queue events here while this loop runs, as growing the vector would
    // invalidate the iteration.
    for (const Queued& e : queue_) {
        switch (e.kind) {
            case Kind::KeyDown: sink.KeyDown(e.key); break;
            case Kind::KeyUp: sink.KeyUp(e.key); break;
            case Kind::TouchDown: sink.TouchDown(e.id, e.position); break;
            case Kind::TouchMove: sink.TouchMove(e.id, e.position); break;
            case Kind::TouchUp: sink.TouchUp(e.id, e.position); break;
            case Kind::TouchCancel: sink.TouchCancel(e.id); break;
            case Kind::MouseMove: sink.MouseMove(e.position); break;
            case Kind::MouseDown: sink.MouseButtonDown(e.id, e.position); break;
            case Kind::MouseUp: sink.MouseButtonUp(e.id, e.position); break;
            case Kind::Screen: sink.ScreenSize(e.id, e.height); break;
        }
    }
    // Emptying the queue keeps its capacity for later frames.
    queue_.clear();
}

}  // namespace prism
