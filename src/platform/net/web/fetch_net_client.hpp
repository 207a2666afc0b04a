#pragma once
// The network of the browser edition: emscripten_fetch (XMLHttpRequest).
// The browser finishes requests between frames; their results wait for the
// frame loop's Poll, so a callback never runs inside Get.
//
// Requests go out one at a time in the order the game made them, so the
// server sees a score before the list that should show it. A browser page
// cannot open connections of its own, so a ping asks the browser whether it
// is online instead of reaching the address. Destroying the client drops the
// requests in flight without callbacks.
#include <memory>

#include "platform/net/net_client.hpp"
#include "platform/net/net_settings.hpp"

namespace prism {

class FetchNetClient final : public NetClient {
public:
    // Only the timeout of the settings applies: the browser chooses its own connections.
    explicit FetchNetClient(NetSettings settings = {});
    ~FetchNetClient() override;
    FetchNetClient(const FetchNetClient&) = delete;
    FetchNetClient& operator=(const FetchNetClient&) = delete;

    void Get(const std::string& url, HttpCallback done) override;
    void Post(const std::string& url, const std::string& body, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace prism
