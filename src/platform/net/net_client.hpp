#pragma once
// Asynchronous web requests and pings. A client starts a request at once and
// hands its result to the callback later, on the main thread, when the frame
// loop polls it; a callback never runs inside the call that started it.
//
// A request fails when no answer arrived (no connection, a timeout) or the
// answer's status is not 2xx. A failed request hands its callback an empty
// body, whatever the server sent, so an error page is never read as data;
// `error` says what went wrong.
#include <cstddef>
#include <functional>
#include <string>

namespace prism {

struct HttpResponse {
    bool ok = false;  // a response arrived with a 2xx status
    int status = 0;   // 0 when no response arrived at all
    std::string body;   // empty unless ok
    std::string error;  // why the request failed; empty when ok
};

struct PingResult {
    bool ok = false;
    float milliseconds = 0;
    std::string error;
};

class NetClient {
public:
    using HttpCallback = std::function<void(const HttpResponse&)>;
    using PingCallback = std::function<void(const PingResult&)>;

    virtual ~NetClient() = default;
    // An empty callback ignores the result.
    virtual void Get(const std::string& url, HttpCallback done) = 0;
    // An HTTP POST of `body` (application/octet-stream); answered as Get is.
    virtual void Post(const std::string& url, const std::string& body, HttpCallback done) = 0;
    virtual void Ping(const std::string& address, PingCallback done) = 0;
    // Hands every finished request to its callback. An exception escaping a
    // callback is logged and does not stop the other callbacks.
    virtual void Poll() = 0;
    // Requests and pings whose callback has not run yet.
    virtual std::size_t PendingCount() const = 0;
};

}  // namespace prism
