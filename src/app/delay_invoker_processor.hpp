#pragma once
// The component that counts one delayed call down on scaled game time (so a
// paused game holds it) and runs it. It lives on an object of its own, which
// is destroyed when the call ends.
#include <functional>

#include "platform/core/component.hpp"

namespace prism {

class DelayInvokerProcessor : public Component {
public:
    std::function<void()> action;
    // Seconds of game time left.
    float delay = 0;

    // Re-arms the processor with a new delay and action and enables it.
    void StartDelayInvoke(float newDelay, std::function<void()> newAction);
    // Runs the action (an exception from it is logged, not passed on), then
    // disables the processor and destroys its object.
    void InvokeAction();

    void Awake() override;
    void Update() override;

private:
    bool armed = false;
};

}  // namespace prism
