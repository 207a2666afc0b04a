/*
 * Queues a ready-made failure for each request and leaves the address unread.
 */
#include "platform/net/offline_net_client.hpp"

#include <utility>

namespace prism {

void OfflineNetClient::Get(const std::string&, HttpCallback done) {
    completions.Post([done = std::move(done)] {
        // An empty std::function throws when called, so it is tested first.
        if (done) done(HttpResponse{false, 0, "", OFFLINE_ERROR});
    });
}

void OfflineNetClient::Ping(const std::string&, PingCallback done) {
    completions.Post([done = std::move(done)] {
        if (done) done(PingResult{false, 0, OFFLINE_ERROR});
    });
}

}  // namespace prism
