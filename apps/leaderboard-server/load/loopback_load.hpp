#pragma once
// A small HTTP/1.1 load client for loopback tests and benchmarks: opens all
// its connections at the start and keeps them open (keep-alive) until every
// one is through, so `connections` really are held at once; each connection sends its
// requests one after another and times each from first byte sent to last
// byte read. Connections are spread over a few threads, each with its own
// epoll loop. A connection that fails (refused, reset, closed, malformed or
// late answer) counts as a failure and is not reopened.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace prism::leaderboard {

struct LoadPlan {
    std::string host = "127.0.0.1";
    int port = 0;
    std::size_t connections = 1;
    std::size_t threads = 4;
    // Requests each connection sends; 0: as many as fit in `seconds`.
    std::size_t requestsPerConnection = 0;
    // How long connections send; with requestsPerConnection, the limit on
    // the whole run (answers still missing then are failures).
    double seconds = 10;
    // The request target of a connection's n-th request, e.g. "/lb/CODE/pipe".
    std::function<std::string(std::size_t connection, std::size_t request)> target;
};

struct LoadResult {
    std::size_t answered = 0;
    std::size_t failedConnections = 0;
    std::map<int, std::size_t> statuses;
    std::vector<double> latencyMicros;
    double seconds = 0;
    std::vector<std::string> failures;  // the first few reasons, for messages

    double PerSecond() const { return seconds > 0 ? answered / seconds : 0; }
    // p in 0..100 over the answered requests; 0 when there were none.
    double PercentileMicros(double p) const;
};

LoadResult RunLoad(const LoadPlan& plan);

}  // namespace prism::leaderboard
