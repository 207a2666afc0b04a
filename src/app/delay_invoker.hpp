#pragma once
// The handle of one delayed call: cancel it, or run it at once. On a call
// that has already ended both do nothing.
#include "app/delay_invoker_processor.hpp"
#include "platform/core/object.hpp"

namespace prism {

class DelayInvoker {
public:
    explicit DelayInvoker(DelayInvokerProcessor& processor) : processor(&processor) {}

    Ref<DelayInvokerProcessor> processor;

    // True until the call has run or been stopped.
    bool IsPending() const;
    // The action does not run; the call's object is destroyed.
    void StopInvoke();
    // Runs the action now and ends the call, as when the delay expires.
    void InvokeNow();
};

}  // namespace prism
