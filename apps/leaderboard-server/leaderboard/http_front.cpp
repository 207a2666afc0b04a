/*
 * Puts an HTTP server in front of the leaderboard service. The constructor installs the handlers,
 * Bind opens the port, Serve runs the accept loop and Stop ends it from another thread. A request
 * goes first to Route, which answers it or hands it back to the library; a replay POST then
 * reaches Post with its body read. The error handler supplies texts for refused requests, and
 * LogRequest writes the access line. A thread-local start time links routing to logging.
 */
#include "leaderboard/http_front.hpp"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "leaderboard/access_line.hpp"
#include "leaderboard/connection_workers.hpp"
#include "leaderboard/precompressed_file.hpp"
#include "leaderboard/request_path.hpp"

namespace prism::leaderboard {
namespace {
using Clock = std::chrono::steady_clock;

// When the request this thread is serving reached our routing; the library
// logs after writing the answer, on the same thread.
thread_local std::optional<Clock::time_point> requestStart;

// The limiter gets steady time, so a change of the system's wall clock cannot lengthen or shorten
// a client's wait.
double SteadySeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

void Reply(httplib::Response& response, int status, const std::string& body,
           const char* type = "text/plain; charset=utf-8") {
    response.status = status;
    response.set_content(body, type);
}

// The compressed file as the answer; false when it cannot be read (the
// library then serves the plain file).
bool SendPrecompressed(const PrecompressedFile& file, httplib::Response& response) {
    std::ifstream in(file.path, std::ios::binary);
    if (!in) return false;
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    response.status = 200;
    response.set_header("Content-Encoding", "gzip");
    // Caches must keep the gzip answer apart from the plain one, as the same URL can give either.
    response.set_header("Vary", "Accept-Encoding");
    response.set_content(std::move(body), file.contentType.c_str());
    return true;
}

void RefuseMethod(httplib::Response& response) {
    response.set_header("Allow", "GET, HEAD, OPTIONS, POST");
    Reply(response, 405, "only GET is served (and POST of add-replay)");
}

// A POST of a replay: /lb/CODE/add-replay/...
bool IsReplayPost(const httplib::Request& request) {
    if (request.method != "POST" || !IsProtocolTarget(request.target)) return false;
    auto split = SplitRequestPath(request.target);
    const auto* path = std::get_if<RequestPath>(&split);
    return path && path->command == "add-replay";
}

// Judges by the headers alone, before anything is read: any Transfer-Encoding counts as a body,
// while a Content-Length of 0 or none at all does not.
bool HasBody(const httplib::Request& request) {
    if (request.has_header("Transfer-Encoding")) return true;
    std::string length = request.get_header_value("Content-Length");
    return !length.empty() && length != "0";
}

// The body of an answer the library refused by itself.
const char* RefusalText(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "not found";
        case 413: return "the request is too large";
        case 414: return "the path is too long";
        default: return status < 500 ? "refused" : "server error";
    }
}

// Why binding failed: the library does not say, so try the same bind here.
std::string BindFailure(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0)
        return gai_strerror(rc);
    std::string reason = "cannot bind";
    // Only the first address found is tried; if this bind succeeds after all, the general "cannot
    // bind" remains the reason.
    int fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (fd < 0) {
        reason = std::strerror(errno);
    } else {
        int yes = 1;
        // The same option as on the real listener, so that this attempt fails for the same
        // reasons.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, found->ai_addr, found->ai_addrlen) != 0) reason = std::strerror(errno);
        close(fd);
    }
    freeaddrinfo(found);
    return reason;
}

}  // namespace

HttpFront::HttpFront(LeaderboardService& service, RateLimiter& limiter, ServerLog& log, Settings settings)
    : service(service), limiter(limiter), log(log), settings(std::move(settings)) {
    // The parameter has been moved from and hides the member of the same name, so the value is
    // read through this->.
    std::size_t workers = this->settings.workers;
    server.new_task_queue = [workers] { return new ConnectionWorkers(workers); };
    server.set_tcp_nodelay(true);
    // Not the library's SO_REUSEPORT: a second server on a taken port must fail.
    server.set_socket_options([this](int fd) {
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Bind needs the descriptor later, to raise the backlog and to ask for the port.
        listener = fd;
    });
    server.set_keep_alive_max_count(1000000);
    server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server.set_read_timeout(READ_WRITE_SECONDS);
    server.set_write_timeout(READ_WRITE_SECONDS);
    server.set_payload_max_length(ReplayVerifier::MAX_REPLAY_BYTES);
    server.Post(R"(/lb/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        // Starts the clock again once the body is read, so the logged time of a POST leaves out
        // the upload.
        requestStart = Clock::now();
        Post(request, response);
    });
    server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return Route(request, response); });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // Route lets requests with a body through unanswered, so the status the library found for
        // them, such as 404 for no matching route, is replaced here. A 413 and the answers to
        // replay POSTs keep their status.
        if (HasBody(request) && response.status != 413 && !IsReplayPost(request)) {
            if (request.method == "GET" || request.method == "HEAD") {
                Reply(response, 413, "a request carries no body");
            } else {
                RefuseMethod(response);
            }
        } else if (response.body.empty()) {
            // Answers that already have a text, such as those from Route and Post, are left as
            // they are.
            Reply(response, response.status, RefusalText(response.status));
        }
    });
    server.set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) { LogRequest(request, response); });
    if (this->settings.web) {
        for (const char* extension : {"wasm", "data"})
            server.set_file_extension_and_mimetype_mapping(extension, StaticContentType(std::string(".") + extension));
        if (!server.set_mount_point("/", *this->settings.web))
            throw std::runtime_error(*this->settings.web + ": not a folder (--web)");
    }
}

int HttpFront::Bind() {
    // With port 0 the system picks a free port, which the library returns, or a negative number on
    // failure.
    bool bound = settings.port == 0 ? server.bind_to_any_port(settings.host) > 0
                                    : server.bind_to_port(settings.host, settings.port);
    if (!bound || listener < 0)
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port) + ": " +
                                 BindFailure(settings.host, settings.port));
    // The library listens with a backlog of 5; a burst of connections would
    // overflow it and wait for the clients' SYN retries. Listening again on
    // the bound socket only raises the backlog.
    if (::listen(listener, LISTEN_BACKLOG) != 0)
        throw std::runtime_error(std::string("cannot listen: ") + std::strerror(errno));
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Read back from the socket, since settings.port may be 0; the port is stored in network byte
    // order and at a place that depends on the address family.
    return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                               : reinterpret_cast<sockaddr_in&>(address).sin_port);
}

void HttpFront::Serve() {
    // A Stop that came first must keep the accept loop from starting at all.
    if (!stopRequested) server.listen_after_bind();
    // Releases a Stop that is still waiting for a loop that never started or has already ended.
    served = true;
}

void HttpFront::Stop() {
    // Set before the wait: if Serve has not begun, it sees the flag, skips the loop and sets
    // served, which ends the wait below.
    stopRequested = true;
    // The library only stops a running accept loop: wait for it to start.
    while (!served && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.stop();
}

// Handled means the response is complete; Unhandled lets the library go on to the body, the POST
// route or the static files.
httplib::Server::HandlerResponse HttpFront::Route(const httplib::Request& request, httplib::Response& response) {
    using Handled = httplib::Server::HandlerResponse;
    requestStart = Clock::now();
    // The library reads (or skips) a body only past this point; answering
    // here would leave it on the connection to be read as the next request.
    // The error handler gives such requests their answer.
    if (HasBody(request)) return Handled::Unhandled;
    // A replay POST without a body: the service says what it misses.
    if (IsReplayPost(request)) return Handled::Unhandled;
    // Answered before the limiter is asked, so a browser's preflight does not use up a token
    // needed for the request that follows.
    if (request.method == "OPTIONS") {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, HEAD, POST");
        response.set_header("Access-Control-Max-Age", "86400");
        return Handled::Handled;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        RefuseMethod(response);
        return Handled::Handled;
    }
    if (RefusedBeforeService(request, response)) return Handled::Handled;
    if (IsProtocolTarget(request.target)) {
        auto answer = service.Handle(request.target);
        Reply(response, answer.status, answer.body, answer.contentType.c_str());
        return Handled::Handled;
    }
    if (settings.web) {
        if (auto file = FindPrecompressed(*settings.web, request.target, request.get_header_value("Accept-Encoding")))
            return SendPrecompressed(*file, response) ? Handled::Handled : Handled::Unhandled;
        return Handled::Unhandled;
    }
    Reply(response, 404, "not found");
    return Handled::Handled;
}

bool HttpFront::RefusedBeforeService(const httplib::Request& request, httplib::Response& response) {
    // Checked before the limiter, so an overlong target takes no token.
    if (request.target.size() > MAX_TARGET_BYTES) {
        Reply(response, 414, "the path is too long");
        return true;
    }
    if (double wait = limiter.Take(request.remote_addr, SteadySeconds()); wait > 0) {
        // Rounded up because the header takes whole seconds: a wait of 0.2 becomes 1, where
        // rounding down would tell the client to retry at once.
        response.set_header("Retry-After", std::to_string(static_cast<long>(std::ceil(wait))));
        Reply(response, 429, "too many requests; slow down");
        return true;
    }
    return false;
}

void HttpFront::Post(const httplib::Request& request, httplib::Response& response) {
    if (!IsReplayPost(request)) {
        RefuseMethod(response);
        return;
    }
    // Route returned before this check for replay POSTs, so they take their one token here.
    if (RefusedBeforeService(request, response)) return;
    auto answer = service.Handle(request.target, request.body);
    // A 429 from the service means the replay queue is full, not that this client was limited, so
    // there is no computed wait to send.
    if (answer.status == 429) response.set_header("Retry-After", "1");
    Reply(response, answer.status, answer.body, answer.contentType.c_str());
}

void HttpFront::LogRequest(const httplib::Request& request, const httplib::Response& response) {
    std::int64_t micros = -1;
    if (requestStart) {
        micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *requestStart).count();
        // The thread goes on to serve other requests; without the reset, one refused before
        // routing would be logged with an older request's start instead of -1.
        requestStart.reset();
    }
    log.Line(AccessLine(service, request.remote_addr, request.method, request.target, response.status, micros));
}

}  // namespace prism::leaderboard
