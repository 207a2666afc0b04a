#include "platform/net/scripted_net_client.hpp"

#include <exception>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {

void ScriptedNetClient::SetResponse(const std::string& url, HttpResponse response) {
    responses[url] = std::move(response);
}

void ScriptedNetClient::SetPingResult(const std::string& address, PingResult result) {
    pingResults[address] = std::move(result);
}

void ScriptedNetClient::Get(const std::string& url, HttpCallback done) {
    requestedUrls.push_back(url);
    HttpResponse response;
    if (auto it = responses.find(url); it != responses.end())
        response = it->second;
    else
        response.error = "not reachable: " + url;
    pending.push_back([done = std::move(done), response = std::move(response)] {
        if (done) done(response);
    });
}

void ScriptedNetClient::Ping(const std::string& address, PingCallback done) {
    pingedAddresses.push_back(address);
    PingResult result;
    if (auto it = pingResults.find(address); it != pingResults.end())
        result = it->second;
    else
        result.error = "not reachable: " + address;
    pending.push_back([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void ScriptedNetClient::Poll() {
    // Callbacks may start new requests; those complete on the next poll.
    std::vector<std::function<void()>> ready;
    ready.swap(pending);
    for (auto& complete : ready) {
        try {
            complete();
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in a network callback: ") + e.what());
        } catch (...) {
            Log::Exception("exception in a network callback: unknown exception");
        }
    }
}

}  // namespace prism
