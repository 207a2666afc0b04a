/*
 * Forwards each query to the InputSystem of the current engine, looked up anew on every call.
 * Without one, the queries answer as if nothing were pressed or touched, except the two that
 * return a touch by reference: they have nothing to refer to and throw.
 */
#include "platform/input/input.hpp"

#include <stdexcept>
#include <string>

#include "platform/input/input_system.hpp"

namespace prism {
namespace {
// Never returns; the return type only lets it stand as the other branch of the conditional
// expressions below.
const Touch& NoPointer(int index) {
    throw std::out_of_range("pointer index " + std::to_string(index) + ": the engine has no input system");
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    auto* s = InputSystem::Find();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = InputSystem::Find();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = InputSystem::Find();
    return s && s->GetKeyUp(key);
}

int Input::touchCount() {
    auto* s = InputSystem::Find();
    return s ? s->touchCount() : 0;
}
const Touch& Input::GetTouch(int index) {
    auto* s = InputSystem::Find();
    return s ? s->GetTouch(index) : NoPointer(index);
}

bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::Find();
    // The button number is checked only when there is an input system; without one, any number
    // gives false.
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::Find();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::Find();
    return s && s->GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    auto* s = InputSystem::Find();
    return s ? s->mousePosition() : Vec2{};
}

int Input::pointerCount() {
    auto* s = InputSystem::Find();
    return s ? s->pointerCount() : 0;
}
const Touch& Input::GetPointer(int index) {
    auto* s = InputSystem::Find();
    return s ? s->GetPointer(index) : NoPointer(index);
}

}  // namespace prism
