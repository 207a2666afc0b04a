#pragma once
// A network client that answers from a script instead of the network: tests
// and the offline default. Every request is recorded; it completes on the next
// Poll with the scripted answer for its URL or address, or fails as
// unreachable when none was scripted.
#include <map>
#include <string>
#include <vector>

#include "platform/net/net_client.hpp"

namespace prism {

class ScriptedNetClient : public NetClient {
public:
    void SetResponse(const std::string& url, HttpResponse response);
    void SetPingResult(const std::string& address, PingResult result);

    void Get(const std::string& url, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override;

    const std::vector<std::string>& RequestedUrls() const { return requestedUrls; }
    const std::vector<std::string>& PingedAddresses() const { return pingedAddresses; }
    std::size_t PendingCount() const { return pending.size(); }

private:
    std::map<std::string, HttpResponse> responses;
    std::map<std::string, PingResult> pingResults;
    std::vector<std::string> requestedUrls;
    std::vector<std::string> pingedAddresses;
    std::vector<std::function<void()>> pending;
};

}  // namespace prism
