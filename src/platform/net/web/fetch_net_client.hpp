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
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/net_client.hpp"

namespace prism {

class FetchNetClient final : public NetClient {
public:
    explicit FetchNetClient(double timeoutSeconds = 10);
    ~FetchNetClient() override;
    FetchNetClient(const FetchNetClient&) = delete;
    FetchNetClient& operator=(const FetchNetClient&) = delete;

    void Get(const std::string& url, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace prism
