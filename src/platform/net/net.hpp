#pragma once
// The process's current network client, as game code reaches it. Until a
// client is set it is an OfflineNetClient, whose every request fails.
// Requests made through Net are polled by the current engine once a frame.
#include <memory>
#include <string>

#include "platform/net/net_client.hpp"

namespace prism {

class Net {
public:
    static NetClient& Current();
    // Null installs a fresh offline client.
    static void SetCurrent(std::shared_ptr<NetClient> client);

    static void Get(const std::string& url, NetClient::HttpCallback done = {});
    static void Post(const std::string& url, const std::string& body, NetClient::HttpCallback done = {});
    static void Ping(const std::string& address, NetClient::PingCallback done = {});
};

}  // namespace prism
