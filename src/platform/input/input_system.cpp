/*
 * Turns a backend's events into a per-frame picture of keys, mouse buttons and touches. PollInput
 * first clears what lasts one frame and ages the touches, then has the backend call back into the
 * sink methods, such as KeyDown and TouchDown, which change the state. Touches and the left
 * button's pointer share one life cycle through Advance, Move and End.
 */
#include "platform/input/input_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"

namespace prism {
namespace {
// Ten fingers fit without growing the list during play.
constexpr std::size_t TOUCH_CAPACITY = 10;

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {
    touches_.reserve(TOUCH_CAPACITY);
}

InputSystem* InputSystem::Find() { return Engine::Current().GetSystem<InputSystem>(); }

void InputSystem::PollInput() {
    // Only the pressed and released flags are cleared; the held ones last until a release arrives.
    down_.reset();
    up_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    // Touches that were shown as over for a frame go first, since Advance would turn them back
    // into Stationary.
    std::erase_if(touches_, [](const Slot& s) { return IsOver(s.touch.phase); });
    for (Slot& s : touches_) Advance(s);
    if (mousePointer_ && IsOver(mousePointer_->touch.phase)) mousePointer_.reset();
    if (mousePointer_) Advance(*mousePointer_);
    // Polled last, so that the new events are neither cleared nor aged before game code sees them.
    if (backend_) backend_->Poll(*this);
}

void InputSystem::Advance(Slot& slot) {
    slot.touch.deltaPosition = {};
    // An end held back in the last frame is shown now, and the next poll removes the touch.
    if (slot.pendingEnd) {
        slot.touch.phase = *slot.pendingEnd;
        slot.pendingEnd.reset();
    } else {
        slot.touch.phase = TouchPhase::Stationary;
    }
}

void InputSystem::Move(Slot& slot, Vec2 position) {
    // Once its end is known, a touch no longer moves.
    if (slot.pendingEnd || IsOver(slot.touch.phase)) return;
    // Several moves in a frame add up: from (0,0) to (3,0) to (5,0) leaves a delta of (5,0).
    slot.touch.deltaPosition = slot.touch.deltaPosition + (position - slot.touch.position);
    slot.touch.position = position;
    // Began is kept for the whole frame, so a touch that moves at once still shows its start.
    if (slot.touch.phase != TouchPhase::Began) slot.touch.phase = TouchPhase::Moved;
}

void InputSystem::End(Slot& slot, Vec2 position, TouchPhase phase) {
    if (slot.pendingEnd || IsOver(slot.touch.phase)) return;
    // Must come before the phase is set, as Move ignores a touch that is over. A cancelled touch
    // keeps its last position.
    if (phase == TouchPhase::Ended) Move(slot, position);
    // A touch that starts and ends between two polls shows Began in this frame and its end in the
    // next, so a quick tap is not lost.
    if (slot.touch.phase == TouchPhase::Began)
        slot.pendingEnd = phase;
    else
        slot.touch.phase = phase;
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " with " + std::to_string(touchCount()) +
                                " touches");
    return touches_[std::size_t(index)].touch;
}

const Touch& InputSystem::GetPointer(int index) const {
    if (index >= 0 && index < touchCount()) return touches_[std::size_t(index)].touch;
    // The mouse pointer comes after the touches: with two touches down it has index 2.
    if (mousePointer_ && index == touchCount()) return mousePointer_->touch;
    throw std::out_of_range("pointer index " + std::to_string(index) + " with " + std::to_string(pointerCount()) +
                            " pointers");
}

int InputSystem::ButtonIndex(int button) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT)
        throw std::out_of_range("mouse button " + std::to_string(button) + " (0 left, 1 right, 2 middle)");
    return button;
}

bool InputSystem::GetMouseButton(int button) const { return mouseHeld_[std::size_t(ButtonIndex(button))]; }
bool InputSystem::GetMouseButtonDown(int button) const { return mouseDown_[std::size_t(ButtonIndex(button))]; }
bool InputSystem::GetMouseButtonUp(int button) const { return mouseUp_[std::size_t(ButtonIndex(button))]; }

InputSystem::Slot* InputSystem::FindTouch(int fingerId) {
    for (Slot& s : touches_)
        if (s.touch.fingerId == fingerId) return &s;
    return nullptr;
}

void InputSystem::KeyDown(KeyCode key) {
    // Key repeats from the device arrive as further downs; they are not new presses.
    if (held_[Index(key)]) return;
    held_[Index(key)] = true;
    down_[Index(key)] = true;
}

void InputSystem::KeyUp(KeyCode key) {
    // A release without a known press is ignored. A press and release in one frame set both flags,
    // though the key is no longer held.
    if (!held_[Index(key)]) return;
    held_[Index(key)] = false;
    up_[Index(key)] = true;
}

void InputSystem::TouchDown(int fingerId, Vec2 position) {
    if (fingerId == Touch::MOUSE_POINTER_ID) {
        Log::Warning("input backend reported a touch with the mouse pointer's finger id; ignored");
        return;
    }
    // A finger that is still down (or ends in this frame) cannot go down again
    // before the frame has shown its end.
    if (FindTouch(fingerId)) return;
    touches_.push_back({Touch{fingerId, position, {}, TouchPhase::Began}, std::nullopt});
}

void InputSystem::TouchMove(int fingerId, Vec2 position) {
    if (Slot* s = FindTouch(fingerId)) Move(*s, position);
}

void InputSystem::TouchUp(int fingerId, Vec2 position) {
    if (Slot* s = FindTouch(fingerId)) End(*s, position, TouchPhase::Ended);
}

void InputSystem::TouchCancel(int fingerId) {
    // No position comes with a cancel, so the last known one is passed.
    if (Slot* s = FindTouch(fingerId)) End(*s, s->touch.position, TouchPhase::Canceled);
}

void InputSystem::MouseMove(Vec2 position) {
    mousePosition_ = position;
    if (mousePointer_) Move(*mousePointer_, position);
}

void InputSystem::MouseButtonDown(int button, Vec2 position) {
    MouseMove(position);
    // Unknown buttons from a backend are dropped here, whereas game code asking for one gets an
    // exception from ButtonIndex. The position has been taken over either way.
    if (button < 0 || button >= MOUSE_BUTTON_COUNT || mouseHeld_[std::size_t(button)]) return;
    mouseHeld_[std::size_t(button)] = true;
    mouseDown_[std::size_t(button)] = true;
    if (button == 0 && !mousePointer_)
        mousePointer_ = Slot{Touch{Touch::MOUSE_POINTER_ID, position, {}, TouchPhase::Began}, std::nullopt};
}

void InputSystem::MouseButtonUp(int button, Vec2 position) {
    MouseMove(position);
    if (button < 0 || button >= MOUSE_BUTTON_COUNT || !mouseHeld_[std::size_t(button)]) return;
    mouseHeld_[std::size_t(button)] = false;
    mouseUp_[std::size_t(button)] = true;
    // Only the left button has a pointer; the others just set their flags.
    if (button == 0 && mousePointer_) End(*mousePointer_, position, TouchPhase::Ended);
}

void InputSystem::ScreenSize(int width, int height) {
    // Screen::SetSize would throw on such a size, so it is logged and the old size stays.
    if (width <= 0 || height <= 0) {
        Log::Warning("input backend reported a screen of " + std::to_string(width) + "x" + std::to_string(height) +
                     "; keeping " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
        return;
    }
    Screen::SetSize(width, height);
}

}  // namespace prism
