/*
 * Runs posted completions in posting order by swapping two vectors.
 */
#include "platform/net/net_callback_queue.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"

namespace prism {

void NetCallbackQueue::RunAll() {
    // Callbacks may post while the loop runs; iterating pending itself would then break when the
    // vector reallocates.
    running.swap(pending);
    for (auto& complete : running) {
        try {
            complete();
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in a network callback: ") + e.what());
        } catch (...) {
            Log::Exception("exception in a network callback: unknown exception");
        }
    }
    running.clear();
}

}  // namespace prism
