#pragma once
// The sim's network: every request the game makes is recorded with its
// outcome; those under the leaderboard's base URL go to the live network
// when the run has one (--leaderboard), everything else fails as offline,
// so a run never reaches the outside world and without --leaderboard is the
// same every time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/net_client.hpp"
#include "platform/net/offline_net_client.hpp"

namespace prism {

class SimNetClient : public NetClient {
public:
    struct Request {
        std::string url;
        bool done = false;
        bool ok = false;
        int status = 0;
    };

    // `live` may be null: then every request fails as offline.
    SimNetClient(std::string liveBaseUrl, std::shared_ptr<NetClient> live);

    void Get(const std::string& url, HttpCallback done) override;
    void Post(const std::string& url, const std::string& body, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    const std::vector<Request>& Requests() const { return requests; }

private:
    // A GET, or a POST of `body`.
    void Send(const std::string& url, const std::string* body, HttpCallback done);

    std::string liveBaseUrl;
    std::shared_ptr<NetClient> live;
    OfflineNetClient offline;
    std::vector<Request> requests;
};

// The live network of --leaderboard, and how to wait until it has answered
// everything asked (so the network keeps pace with the sim's clock).
struct SimLiveNetwork {
    std::shared_ptr<NetClient> client;
    std::function<bool(double maxSeconds)> waitUntilIdle;
};

// Throws std::runtime_error when this build has no network backend.
SimLiveNetwork MakeSimLiveNetwork();

}  // namespace prism
