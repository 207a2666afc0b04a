#pragma once
// The HTTP side of the server (cpp-httplib). Every request, in order:
//   1. a method other than GET or HEAD is refused (405; OPTIONS answers the
//      browsers' preflight), and so is a request that carries a body (413),
//      but for a POST of add-replay, whose body is the run's replay (at most
//      ReplayVerifier::MAX_REPLAY_BYTES);
//   2. a target longer than MAX_TARGET_BYTES is refused (414);
//   3. the client address takes a token from the rate limiter (else 429);
//   4. /lb/... goes to the leaderboard service; other paths are the --web
//      folder's static files, or 404.
// Every answer carries "Access-Control-Allow-Origin: *", and every request,
// answered by us or refused by the library, writes one access log line.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include <httplib.h>

#include "leaderboard/leaderboard_service.hpp"
#include "leaderboard/rate_limiter.hpp"
#include "leaderboard/replay_verifier.hpp"
#include "leaderboard/server_log.hpp"

namespace prism::leaderboard {

class HttpFront {
public:
    static constexpr std::size_t MAX_TARGET_BYTES = 2048;
    static constexpr int LISTEN_BACKLOG = 4096;
    // An idle kept-alive connection holds a worker this long; stopping waits
    // for it too, so it is short.
    static constexpr int KEEP_ALIVE_SECONDS = 2;
    static constexpr int READ_WRITE_SECONDS = 5;

    struct Settings {
        std::string host = "127.0.0.1";
        int port = 0;
        std::size_t workers = 1024;
        std::optional<std::string> web;
    };

    HttpFront(LeaderboardService& service, RateLimiter& limiter, ServerLog& log, Settings settings);

    // Binds and listens; answers the port. Throws std::runtime_error naming
    // the address and the reason (such as "Address already in use").
    int Bind();
    // Serves until Stop, then finishes the requests in flight.
    void Serve();
    // Safe from any thread, before or during Serve.
    void Stop();

private:
    httplib::Server::HandlerResponse Route(const httplib::Request& request, httplib::Response& response);
    // A POST, its body read: add-replay goes to the service, anything else is refused.
    void Post(const httplib::Request& request, httplib::Response& response);
    // Steps 2 and 3: an answer when the request is refused before the service.
    bool RefusedBeforeService(const httplib::Request& request, httplib::Response& response);
    void LogRequest(const httplib::Request& request, const httplib::Response& response);

    LeaderboardService& service;
    RateLimiter& limiter;
    ServerLog& log;
    Settings settings;
    httplib::Server server;
    int listener = -1;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> served{false};
};

}  // namespace prism::leaderboard
