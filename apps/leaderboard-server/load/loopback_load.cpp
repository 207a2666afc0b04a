/*
 * Drives many keep-alive connections at an HTTP server and gathers counts, statuses and latencies.
 * RunLoad deals the connection ids out to workers, runs each worker on its own thread and merges
 * their results after joining. A Worker takes its connections from connect through rounds of
 * sending and reading in an epoll loop, with one request in flight on each. Workers share the plan
 * and a latch, which holds back the closing of surviving sockets until every worker is through.
 */
#include "load/loopback_load.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <latch>
#include <memory>
#include <string_view>
#include <thread>

namespace prism::leaderboard {
namespace {
using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_KEPT_FAILURES = 5;

// The state of one socket. id counts across the whole run, not within a worker. out and written
// track the request being sent, and in holds received bytes not yet used up as an answer.
struct Connection {
    std::size_t id = 0;
    int fd = -1;
    bool connected = false;
    std::size_t sent = 0;  // requests started
    std::string out;
    std::size_t written = 0;
    std::string in;
    Clock::time_point started;
    bool done = false;
};

class Worker {
public:
    Worker(const LoadPlan& plan, std::vector<std::size_t> ids, Clock::time_point begin, std::latch& finished)
        : plan(plan), begin(begin), finished(finished) {
        // conns must not grow after this: Run hands the address of each element to epoll, and a
        // reallocation would leave those pointers dangling.
        for (std::size_t id : ids) conns.emplace_back().id = id;
    }

    void Run() {
        epoll = epoll_create1(0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(plan.port));
        // plan.host has to be a dotted IPv4 address, as no name is looked up.
        inet_pton(AF_INET, plan.host.c_str(), &address.sin_addr);
        for (auto& c : conns) {
            c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (c.fd < 0) {
                Fail(c, std::string("socket: ") + std::strerror(errno));
                continue;
            }
            // Counted once the socket exists, to match Fail, which lowers open just for a
            // connection that has a descriptor.
            ++open;
            int yes = 1;
            setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // A non-blocking connect normally reports EINPROGRESS; its outcome arrives later as an
            // event and is read in Handle.
            if (connect(c.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
                Fail(c, std::string("connect: ") + std::strerror(errno));
                continue;
            }
            epoll_event event{};
            event.events = EPOLLOUT | EPOLLIN;
            event.data.ptr = &c;
            epoll_ctl(epoll, EPOLL_CTL_ADD, c.fd, &event);
        }
        auto sendUntil = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(plan.seconds));
        // Answers to requests sent before the end may take a moment more.
        auto giveUp = sendUntil + std::chrono::seconds(plan.requestsPerConnection ? 0 : 5);
        epoll_event events[256];
        while (open > 0) {
            auto now = Clock::now();
            if (now >= giveUp) break;
            stopSending = now >= sendUntil;
            // Waits at most 50 ms, so the clock is checked again even when no socket has news.
            int n = epoll_wait(epoll, events, 256, 50);
            for (int i = 0; i < n; ++i) Handle(*static_cast<Connection*>(events[i].data.ptr), events[i].events);
        }
        // Reached with connections still pending only when the time ran out.
        for (auto& c : conns)
            if (!c.done && c.fd >= 0) Fail(c, "no answer in time");
        // Every connection stays open until all of them are through.
        finished.arrive_and_wait();
        // Fail sets fd to -1 when it closes a socket, so none is closed twice here.
        for (auto& c : conns)
            if (c.fd >= 0) close(c.fd);
        close(epoll);
    }

    LoadResult result;

private:
    void Handle(Connection& c, std::uint32_t events) {
        // A finished connection keeps its socket open and registered, so events such as the server
        // hanging up can still arrive for it.
        if (c.done) return;
        if (!c.connected && (events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
            int error = 0;
            socklen_t length = sizeof error;
            // SO_ERROR holds the result of the connect started in Run; zero means it succeeded.
            getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) return Fail(c, std::string("connect: ") + std::strerror(error));
            c.connected = true;
            if (!SendNext(c)) return;
        }
        if (events & EPOLLOUT) Flush(c);
        if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(c);
    }

    bool SendNext(Connection& c) {
        // A request count, when set, decides alone and stopSending is ignored; otherwise sending
        // goes on until the time is up.
        bool more = plan.requestsPerConnection ? c.sent < plan.requestsPerConnection : !stopSending;
        if (!more) {
            Finish(c);
            return false;
        }
        // target is called from several worker threads at once, so it must allow that.
        c.out = "GET " + plan.target(c.id, c.sent) + " HTTP/1.1\r\nHost: " + plan.host + "\r\n\r\n";
        c.written = 0;
        ++c.sent;
        // Taken before the first send, so the latency includes any wait for room in the socket
        // buffer.
        c.started = Clock::now();
        Flush(c);
        return true;
    }

    void Flush(Connection& c) {
        while (c.written < c.out.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
            // SIGPIPE that would end the process.
            ssize_t n = send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN) return;
                return Fail(c, std::string("send: ") + std::strerror(errno));
            }
            c.written += static_cast<std::size_t>(n);
        }
        // Stops watching for write room once the request is out. epoll is level-triggered here, so
        // an idle writable socket would otherwise wake the loop without pause.
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = &c;
        epoll_ctl(epoll, EPOLL_CTL_MOD, c.fd, &event);
    }

    void Read(Connection& c) {
        char buffer[16384];
        while (true) {
            ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n == 0) return Fail(c, "the server closed the connection");
            if (n < 0) {
                if (errno == EAGAIN) break;
                return Fail(c, std::string("recv: ") + std::strerror(errno));
            }
            c.in.append(buffer, static_cast<std::size_t>(n));
        }
        while (true) {
            std::size_t headEnd = c.in.find("\r\n\r\n");
            if (headEnd == std::string::npos) return;
            std::string_view head(c.in.data(), headEnd);
            int status = 0;
            // "HTTP/1.1 200" is 12 characters with the status at 9 to 11; atoi gives 0 for text
            // that is not a number, which is refused.
            if (head.size() < 12 || head.substr(0, 5) != "HTTP/" ||
                (status = std::atoi(std::string(head.substr(9, 3)).c_str())) == 0)
                return Fail(c, "malformed answer");
            std::size_t length = ContentLength(head);
            // With the head ending at 40 and a body of 5, the answer needs 40 + 4 + 5 = 49 bytes.
            // Until then the bytes stay in c.in and are parsed again on the next event.
            if (c.in.size() < headEnd + 4 + length) return;
            // head is a view into c.in, so it must not be used after this erase.
            c.in.erase(0, headEnd + 4 + length);
            result.latencyMicros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - c.started).count());
            ++result.answered;
            ++result.statuses[status];
            c.out.clear();
            c.written = 0;
            if (!SendNext(c)) return;
        }
    }

    static std::size_t ContentLength(std::string_view head) {
        // Header names ignore case, so the search runs on a lower-case copy. Matching from the
        // line break keeps a name like "x-content-length" out, and 17 is the length of the
        // searched text. Without the header the body counts as empty.
        std::string lower(head);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        std::size_t at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<std::size_t>(std::strtoull(lower.c_str() + at + 17, nullptr, 10));
    }

    // Ends a connection's part in the loop but leaves its socket open, so it still counts as held
    // by the server.
    void Finish(Connection& c) {
        if (c.done) return;
        c.done = true;
        --open;
    }

    void Fail(Connection& c, const std::string& reason) {
        // The first failure counts and later ones are ignored, so a caller may go on to Flush or
        // Read after one in the same event.
        if (c.done) return;
        ++result.failedConnections;
        if (result.failures.size() < MAX_KEPT_FAILURES) result.failures.push_back(reason);
        if (c.fd >= 0) {
            close(c.fd);
            c.fd = -1;
            Finish(c);
        } else {
            c.done = true;
        }
    }

    const LoadPlan& plan;
    Clock::time_point begin;
    std::latch& finished;
    std::vector<Connection> conns;
    int epoll = -1;
    std::size_t open = 0;
    bool stopSending = false;
};

}  // namespace

double LoadResult::PercentileMicros(double p) const {
    if (latencyMicros.empty()) return 0;
    std::vector<double> sorted = latencyMicros;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: of 4 samples, p = 50 gives rank 2 and p = 99 gives ceil(3.96) = 4, the
    // largest. p = 0 gives rank 0, which the clamp raises to 1, the smallest.
    std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100 * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

LoadResult RunLoad(const LoadPlan& plan) {
    std::size_t threads = std::max<std::size_t>(1, std::min(plan.threads, plan.connections));
    std::vector<std::vector<std::size_t>> shares(threads);
    // Deals the ids out in turn: 5 connections on 2 threads give 0, 2, 4 and 1, 3.
    for (std::size_t i = 0; i < plan.connections; ++i) shares[i % threads].push_back(i);
    auto begin = Clock::now();
    // The count must equal the number of workers, as each arrives once and waits for the rest.
    std::latch finished(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::unique_ptr<Worker>> workers;
    for (auto& share : shares) workers.push_back(std::make_unique<Worker>(plan, share, begin, finished));
    std::vector<std::thread> running;
    // Captures a reference to the vector's element, which stays put because workers is complete by
    // now.
    for (auto& worker : workers) running.emplace_back([&worker] { worker->Run(); });
    for (auto& thread : running) thread.join();

    LoadResult total;
    total.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // The threads are joined, so their results can be read without a lock.
    for (auto& worker : workers) {
        const LoadResult& part = worker->result;
        total.answered += part.answered;
        total.failedConnections += part.failedConnections;
        for (auto [status, count] : part.statuses) total.statuses[status] += count;
        total.latencyMicros.insert(total.latencyMicros.end(), part.latencyMicros.begin(), part.latencyMicros.end());
        for (const auto& reason : part.failures)
            if (total.failures.size() < MAX_KEPT_FAILURES) total.failures.push_back(reason);
    }
    return total;
}

}  // namespace prism::leaderboard
