#pragma once
// Completions waiting for the frame loop. Every client hands its results to
// their callbacks through one of these, so a callback never runs inside the
// call that started its request, and one that throws is logged without
// keeping the others from running.
#include <cstddef>
#include <functional>
#include <vector>

namespace prism {

class NetCallbackQueue {
public:
    void Post(std::function<void()> completion) { pending.push_back(std::move(completion)); }
    // Runs what was posted before the call; completions posted while it
    // runs (a callback starting a new request) wait for the next call.
    void RunAll();
    std::size_t size() const { return pending.size(); }

private:
    std::vector<std::function<void()>> pending;
    // Reused, so running allocates nothing once warm.
    std::vector<std::function<void()>> running;
};

}  // namespace prism
