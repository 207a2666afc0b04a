/*
 * Sends each request to the live or the offline client and logs its outcome. Get and Post meet in
 * Send, which adds a log entry and wraps the caller's callback so that the entry is filled in
 * before the caller hears of it.
 */
#include "sim_net_client.hpp"

#include <utility>

namespace prism {

SimNetClient::SimNetClient(std::string base, std::shared_ptr<NetClient> network)
    : liveBaseUrl(std::move(base)), live(std::move(network)) {}

void SimNetClient::Get(const std::string& url, HttpCallback done) { Send(url, nullptr, std::move(done)); }

void SimNetClient::Post(const std::string& url, const std::string& body, HttpCallback done) {
    Send(url, &body, std::move(done));
}

void SimNetClient::Send(const std::string& url, const std::string* body, HttpCallback done) {
    // The callback keeps an index, not a reference, because a later push_back can move the
    // entries. It also holds this, so the object must outlive its pending requests.
    const std::size_t index = requests.size();
    requests.push_back({url});
    auto record = [this, index, done = std::move(done)](const HttpResponse& response) {
        Request& request = requests[index];
        request.done = true;
        request.ok = response.ok;
        request.status = response.status;
        if (done) done(response);
    };
    // With no live client the test stops before the URL is compared.
    NetClient& network = live && url.starts_with(liveBaseUrl) ? *live : static_cast<NetClient&>(offline);
    if (body)
        network.Post(url, *body, std::move(record));
    else
        network.Get(url, std::move(record));
}

void SimNetClient::Ping(const std::string& address, PingCallback done) { offline.Ping(address, std::move(done)); }

void SimNetClient::Poll() {
    if (live) live->Poll();
    offline.Poll();
}

std::size_t SimNetClient::PendingCount() const { return (live ? live->PendingCount() : 0) + offline.PendingCount(); }

}  // namespace prism
