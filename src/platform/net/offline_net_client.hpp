#pragma once
// The network of a machine that has none: every request and ping fails, on
// the next Poll, with the error OFFLINE_ERROR and no body. It is the
// process's client until a program installs another one, so a game run
// without a network behaves the same every time.
#include "platform/net/net_callback_queue.hpp"
#include "platform/net/net_client.hpp"

namespace prism {

class OfflineNetClient : public NetClient {
public:
    static constexpr const char* OFFLINE_ERROR = "offline: this program has no network";

    void Get(const std::string& url, HttpCallback done) override;
    void Post(const std::string& url, const std::string& body, HttpCallback done) override { Get(url, std::move(done)); }
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override { completions.RunAll(); }
    std::size_t PendingCount() const override { return completions.size(); }

private:
    NetCallbackQueue completions;
};

}  // namespace prism
