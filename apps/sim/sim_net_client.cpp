#include "sim_net_client.hpp"

#include <utility>

namespace prism {

SimNetClient::SimNetClient(std::string base, std::shared_ptr<NetClient> network)
    : liveBaseUrl(std::move(base)), live(std::move(network)) {}

void SimNetClient::Get(const std::string& url, HttpCallback done) {
    const std::size_t index = requests.size();
    requests.push_back({url});
    auto record = [this, index, done = std::move(done)](const HttpResponse& response) {
        Request& request = requests[index];
        request.done = true;
        request.ok = response.ok;
        request.status = response.status;
        if (done) done(response);
    };
    if (live && url.starts_with(liveBaseUrl))
        live->Get(url, std::move(record));
    else
        offline.Get(url, std::move(record));
}

void SimNetClient::Ping(const std::string& address, PingCallback done) { offline.Ping(address, std::move(done)); }

void SimNetClient::Poll() {
    if (live) live->Poll();
    offline.Poll();
}

std::size_t SimNetClient::PendingCount() const { return (live ? live->PendingCount() : 0) + offline.PendingCount(); }

}  // namespace prism
