/*
 * Keeps a list of delayed calls, counts them down in Run and fires those that are due. Cancelling
 * only marks an entry, and Run erases the marked ones after its loop, so indexes hold while
 * actions add or cancel calls.
 */
#include "platform/core/timed_calls.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace prism {

void TimedCalls::Add(Component& owner, const std::string& method, float delay, float rate, bool repeating,
                     std::function<void()> action) {
    // The same name can be added more than once; Cancel then marks them all.
    calls_.push_back({Ref<Component>(&owner), method, delay, rate, repeating, false, std::move(action)});
}

void TimedCalls::Cancel(const Component& owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.method == method) c.cancelled = true;
}

void TimedCalls::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool TimedCalls::IsInvoking(const Component& owner, const std::string& method) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == &owner && c.method == method) return true;
    return false;
}

void TimedCalls::Run(Engine& engine) {
    const float dt = engine.time.deltaTime;
    // Calls added by a running call wait for the next frame.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        Component* owner = calls_[i].owner.Get();
        if (!owner || owner->IsDestroying()) {
            calls_[i].cancelled = true;
            continue;
        }
        calls_[i].remaining -= dt;
        if (calls_[i].remaining > 1e-7) continue;
        // Adding the rate keeps the overshoot: at -0.01 with a rate of 0.5, the next wait is 0.49.
        // A call fires at most once per run, however late. A single call is marked before its
        // action, so the action can add the same name again and that new entry survives.
        if (calls_[i].repeating)
            calls_[i].remaining += std::max(calls_[i].rate, 1e-4f);
        else
            calls_[i].cancelled = true;
        // The action may schedule more calls (and so move the vector): call a copy.
        std::function<void()> action = calls_[i].action;
        engine.Guard(owner, ("Invoke " + calls_[i].method).c_str(), [&] { if (action) action(); });
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace prism
