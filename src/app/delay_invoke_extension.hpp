#pragma once
// One-shot delayed calls on game time. Each call gets an object of its own,
// "DelayInvoke", at the top level of the scene being built or the active
// scene, so a pending call ends with that scene (its action never runs).
#include <functional>

#include "app/delay_invoker.hpp"
#include "platform/core/object.hpp"

namespace prism {

class DelayInvokeExtension {
public:
    static constexpr const char* OBJECT_NAME = "DelayInvoke";

    // `owner` (the calling object or component) names who asks; the call
    // does not depend on it and outlives it. A delay of 0 or less runs the
    // action on the call's first frame, never inside DelayInvoke itself.
    static DelayInvoker DelayInvoke(const Object& owner, float delay, std::function<void()> action);
};

}  // namespace prism
