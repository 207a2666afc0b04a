/*
 * Looks answers up by exact URL or address and queues them for Poll, recording each request at the
 * moment it is made.
 */
#include "platform/net/scripted_net_client.hpp"

#include <utility>

namespace prism {

void ScriptedNetClient::SetResponse(const std::string& url, HttpResponse response) {
    // Enforced when scripted, so Get can hand over the stored response as it is.
    if (!response.ok) response.body.clear();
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
    // The answer is fixed here: a SetResponse made between Get and Poll affects only later
    // requests.
    completions.Post([done = std::move(done), response = std::move(response)] {
        if (done) done(response);
    });
}

void ScriptedNetClient::Post(const std::string& url, const std::string& body, HttpCallback done) {
    postedBodies.push_back(body);
    // Goes through Get, so the URL lands in requestedUrls too.
    Get(url, std::move(done));
}

void ScriptedNetClient::Ping(const std::string& address, PingCallback done) {
    pingedAddresses.push_back(address);
    PingResult result;
    if (auto it = pingResults.find(address); it != pingResults.end())
        result = it->second;
    else
        result.error = "not reachable: " + address;
    completions.Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace prism
