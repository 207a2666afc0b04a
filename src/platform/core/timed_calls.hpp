#pragma once
// Timed calls by name, each owned by a component, on scaled time: once after
// a delay, or every `rate` seconds after it. A call ends with its owner.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.hpp"

namespace prism {

class Component;
class Engine;

class TimedCalls {
public:
    void Add(Component& owner, const std::string& method, float delay, float rate, bool repeating,
             std::function<void()> action);
    void Cancel(const Component& owner, const std::string& method);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& method) const;

    // Counts the frame's scaled time off every call and runs the calls that
    // are due, each under the engine's exception guard.
    void Run(Engine& engine);

private:
    struct Call {
        Ref<Component> owner;
        std::string method;
        double remaining;
        float rate;
        bool repeating;
        bool cancelled;
        std::function<void()> action;
    };
    std::vector<Call> calls_;
};

}  // namespace prism
