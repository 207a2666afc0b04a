#pragma once
// A network client that answers from a script instead of the network: the
// recording fake of tests. Every request is recorded; it completes on the
// next Poll with the scripted answer for its URL or address, or fails as
// unreachable when none was scripted. A scripted failure keeps the client
// contract: its body is handed over empty.
#include <map>
#include <string>
#include <vector>

#include "platform/net/net_callback_queue.hpp"
#include "platform/net/net_client.hpp"

namespace prism {

class ScriptedNetClient : public NetClient {
public:
    void SetResponse(const std::string& url, HttpResponse response);
    void SetPingResult(const std::string& address, PingResult result);

    void Get(const std::string& url, HttpCallback done) override;
    // Recorded with its body (PostedBodies, in the order of RequestedUrls' posts); answered as Get.
    void Post(const std::string& url, const std::string& body, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override { completions.RunAll(); }
    std::size_t PendingCount() const override { return completions.size(); }

    const std::vector<std::string>& RequestedUrls() const { return requestedUrls; }
    const std::vector<std::string>& PingedAddresses() const { return pingedAddresses; }
    const std::vector<std::string>& PostedBodies() const { return postedBodies; }

private:
    std::map<std::string, HttpResponse> responses;
    std::map<std::string, PingResult> pingResults;
    std::vector<std::string> requestedUrls;
    std::vector<std::string> pingedAddresses;
    std::vector<std::string> postedBodies;
    NetCallbackQueue completions;
};

}  // namespace prism
