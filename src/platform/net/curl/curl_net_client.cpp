/*
 * Runs HTTP requests and connection checks side by side on one libcurl multi handle, without
 * blocking the caller. Get, Post and Ping register a Transfer through Impl::Start, which hands it
 * to libcurl or queues it when its origin is at the connection limit. Poll drives the transfers
 * through Perform; Finish turns each ended one into a result, lets the next waiting one start and
 * posts the callback to the completions queue. Nothing progresses unless Poll or WaitUntilIdle is
 * called, and callbacks are run from Poll.
 */
#include "platform/net/curl/curl_net_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/net/net_callback_queue.hpp"

namespace prism {
namespace {

constexpr const char* USER_AGENT = "PrismRun";
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
// As much of an error answer as a log line needs to say what the server meant.
constexpr std::size_t ERROR_BODY_EXCERPT = 80;

// libcurl's global setup must come before its other calls. If it fails, the exception leaves the
// once_flag unset, so the next client tries again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

// libcurl calls this for each piece of the body, which is not null-terminated. Returning any other
// count than was passed in would make libcurl abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

bool IsHttpUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const std::string_view p(prefix);
        return url.size() > p.size() && std::equal(p.begin(), p.end(), url.begin(), [](char a, char b) {
                   return a == char(std::tolower(static_cast<unsigned char>(b)));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

// "HOST", "HOST:PORT", "[V6]:PORT" or a bare IPv6 address, as a URL curl can connect to.
std::string PingUrl(const std::string& address) {
    const auto colons = std::count(address.begin(), address.end(), ':');
    if (colons > 1 && address.front() != '[') return "http://[" + address + "]:80/";
    if (colons == 0 || (address.front() == '[' && address.back() == ']')) return "http://" + address + ":80/";
    return "http://" + address + "/";
}

// What the server said, printable and short, for the error text.
std::string Excerpt(const std::string& body) {
    std::string out;
    for (char c : body) {
        if (out.size() == ERROR_BODY_EXCERPT) break;
        // Without the cast, bytes above 0x7f would be negative where char is signed and would be
        // blanked like control characters.
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    }
    return out;
}

// "scheme://host:port" of a URL: requests with the same one share connections.
std::string OriginOf(const std::string& url) {
    const std::size_t hostStart = url.find("://");
    if (hostStart == std::string::npos) return url;
    return url.substr(0, url.find('/', hostStart + 3));
}

// At least 1, because libcurl reads a timeout of 0 as not set: 0.0004 seconds would otherwise
// round down to 0 and lift the limit.
long MillisecondsOf(double seconds) { return std::max(1L, long(seconds * 1000)); }

}  // namespace

struct CurlNetClient::Impl {
    // libcurl holds the addresses of body and errors while the transfer lives, so a Transfer must
    // not move before its handle is cleaned up. The nodes of the transfers map stay in place when
    // others are added or erased.
    struct Transfer {
        CURL* easy = nullptr;
        std::string origin;
        std::string body;
        char errors[CURL_ERROR_SIZE] = {};
        HttpCallback http;
        PingCallback ping;
        bool isPing = false;
        // A POST's headers, freed with the transfer.
        curl_slist* headers = nullptr;
    };

    CURLM* multi = nullptr;
    // Every transfer not finished yet, running or waiting for its turn.
    std::map<CURL*, Transfer> transfers;
    // Per origin: transfers running, and those waiting in the order made
    // (libcurl's own limit per host wakes waiting transfers in any order).
    std::map<std::string, int> runningPerOrigin;
    std::map<std::string, std::deque<CURL*>> waitingPerOrigin;
    // Taken from the settings at each Start; zero or less means no limit.
    int connectionsPerOrigin = 1;
    // Results and early failures go through this queue, so a callback is not called from inside
    // Finish while the maps are being changed.
    NetCallbackQueue completions;

    Impl() {
        InitCurlOnce();
        multi = curl_multi_init();
        if (!multi) throw std::runtime_error("libcurl could not make a multi handle");
    }
    // Callbacks of unfinished transfers are dropped without being called. Each easy handle leaves
    // the multi handle before either is cleaned up, and a header list is freed after the handle
    // that uses it.
    ~Impl() {
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);  // a waiting one was never added: a no-op
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer.headers);
        }
        curl_multi_cleanup(multi);
    }

    // A new transfer for `url`, or null (with the reason in `why`).
    Transfer* Start(const std::string& url, const NetSettings& settings, bool connectOnly, std::string& why) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            why = "libcurl could not make a transfer";
            return nullptr;
        }
        Transfer& transfer = transfers[easy];
        transfer.easy = easy;
        const long timeout = MillisecondsOf(settings.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        // Keeps libcurl from using signals for its timeouts, which would be a hazard in a program
        // with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Covers the whole transfer, connecting included. Time spent in waitingPerOrigin does not
        // count, as libcurl does not know the handle yet.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errors);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.body);
        // libcurl then stops once connected and sends no request, so a ping has no HTTP status to
        // judge.
        if (connectOnly) curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
        transfer.isPing = connectOnly;
        transfer.origin = OriginOf(url);
        connectionsPerOrigin = settings.connectionsPerHost;
        // With a limit of 2 and two transfers running, a third to the same origin waits here. It
        // still counts as started, and the caller gets it back to fill in its callback.
        if (connectionsPerOrigin > 0 && runningPerOrigin[transfer.origin] >= connectionsPerOrigin) {
            waitingPerOrigin[transfer.origin].push_back(easy);
            return &transfer;
        }
        if (CURLMcode code = curl_multi_add_handle(multi, easy); code != CURLM_OK) {
            why = curl_multi_strerror(code);
            transfers.erase(easy);
            curl_easy_cleanup(easy);
            return nullptr;
        }
        ++runningPerOrigin[transfer.origin];
        return &transfer;
    }

    // The origin's next waiting transfer takes the place of one that ended.
    void StartNextOf(const std::string& origin) {
        // Call once for each running transfer that ended. With a limit of 2, two running and three
        // waiting, the count drops to 1, the oldest waiting one starts and the count is 2 again.
        if (--runningPerOrigin[origin] <= 0) runningPerOrigin.erase(origin);
        auto waiting = waitingPerOrigin.find(origin);
        while (waiting != waitingPerOrigin.end() && !waiting->second.empty()) {
            CURL* next = waiting->second.front();
            waiting->second.pop_front();
            if (CURLMcode code = curl_multi_add_handle(multi, next); code != CURLM_OK) {
                // Reports the failure and tries the next in line. Because a failure text is
                // passed, Finish does not call back into StartNextOf, which would lower the count
                // for a transfer that never ran.
                Finish(next, CURLE_FAILED_INIT, curl_multi_strerror(code));
                continue;
            }
            ++runningPerOrigin[origin];
            break;
        }
        if (waiting != waitingPerOrigin.end() && waiting->second.empty()) waitingPerOrigin.erase(waiting);
    }

    // Ends a transfer and queues its callback. addedFailure is given only for a waiting transfer
    // that could not be added to the multi handle.
    void Finish(CURL* easy, CURLcode result, const char* addedFailure = nullptr) {
        auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        long status = 0;
        // The status and the connect time must be read before the handle is cleaned up.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t connectMicros = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectMicros);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        // Moved only now that the handle is gone, since libcurl was writing to the old addresses.
        // The local copy also keeps origin alive for StartNextOf after the map entry is erased.
        Transfer transfer = std::move(it->second);
        transfers.erase(it);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
        if (!addedFailure) StartNextOf(transfer.origin);
        // Prefers the detailed message libcurl left in errors over the general text for the code.
        const std::string failure = addedFailure         ? addedFailure
                                    : result == CURLE_OK ? std::string()
                                    : transfer.errors[0] ? transfer.errors
                                                         : curl_easy_strerror(result);

        if (transfer.isPing) {
            // Microseconds to milliseconds: 23500 becomes 23.5. The time runs from the start of
            // the transfer, so looking up the host name is included.
            PingResult ping{result == CURLE_OK, float(connectMicros) / 1000.0f, failure};
            completions.Post([done = std::move(transfer.ping), ping = std::move(ping)] {
                if (done) done(ping);
            });
            return;
        }
        HttpResponse response;
        response.status = int(status);
        // Both the transfer and the status must succeed. Redirects are not followed, so a 302 is
        // reported as the error "HTTP 302".
        response.ok = result == CURLE_OK && status >= 200 && status < 300;
        if (response.ok) {
            response.body = std::move(transfer.body);
        } else if (result != CURLE_OK) {
            response.error = failure;
        } else {
            // The body of an error answer is not passed on as body; a short piece goes into the
            // text, as in "HTTP 404: no such level".
            response.error = "HTTP " + std::to_string(status);
            if (!transfer.body.empty()) response.error += ": " + Excerpt(transfer.body);
        }
        completions.Post([done = std::move(transfer.http), response = std::move(response)] {
            if (done) done(response);
        });
    }

    // Moves every transfer on without waiting; true while some are not finished.
    bool Perform() {
        int running = 0;
        if (CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK)
            Log::Error(std::string("network: ") + curl_multi_strerror(code));
        int left = 0;
        // The handle and the result are passed by value because the message is no longer valid
        // once Finish has removed the handle.
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        // Judged by the map rather than by libcurl's running count, which leaves out the transfers
        // still waiting for their turn.
        return !transfers.empty();
    }
};

CurlNetClient::CurlNetClient(NetSettings s) : settings(s), impl(std::make_unique<Impl>()) {}

// Defined here because destroying impl needs the complete Impl type.
CurlNetClient::~CurlNetClient() = default;

void CurlNetClient::Get(const std::string& url, HttpCallback done) {
    std::string why;
    if (!IsHttpUrl(url)) why = "only http and https URLs are fetched";
    else if (Impl::Transfer* transfer = impl->Start(url, settings, false, why)) {
        // Setting the callback after Start is early enough, as a transfer can finish only in a
        // later Perform.
        transfer->http = std::move(done);
        return;
    }
    impl->completions.Post([done = std::move(done), why] {
        if (done) done(HttpResponse{false, 0, "", why});
    });
}

void CurlNetClient::Post(const std::string& url, const std::string& body, HttpCallback done) {
    std::string why;
    if (!IsHttpUrl(url)) why = "only http and https URLs are fetched";
    else if (Impl::Transfer* transfer = impl->Start(url, settings, false, why)) {
        transfer->http = std::move(done);
        transfer->headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once.
        // Without it libcurl would measure the body up to its first zero byte. The copy lets the
        // caller's body go away while the transfer waits.
        curl_easy_setopt(transfer->easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(transfer->easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        return;
    }
    impl->completions.Post([done = std::move(done), why] {
        if (done) done(HttpResponse{false, 0, "", why});
    });
}

void CurlNetClient::Ping(const std::string& address, PingCallback done) {
    std::string why;
    if (address.empty()) why = "no address to ping";
    else if (Impl::Transfer* transfer = impl->Start(PingUrl(address), settings, true, why)) {
        transfer->ping = std::move(done);
        return;
    }
    impl->completions.Post([done = std::move(done), why] {
        if (done) done(PingResult{false, 0, why});
    });
}

void CurlNetClient::Poll() {
    if (!impl->transfers.empty()) impl->Perform();
    // Comes after Perform, so transfers that finished in this call are delivered by it, and a
    // callback may start new requests.
    impl->completions.RunAll();
}

// Also counts finished transfers whose callbacks are still queued.
std::size_t CurlNetClient::PendingCount() const { return impl->transfers.size() + impl->completions.size(); }

// Waits for the transfers only; their callbacks stay queued until the next Poll. Returns false
// when time runs out, and the unfinished transfers remain for later calls.
bool CurlNetClient::WaitUntilIdle(double maxSeconds) {
    using SteadyClock = std::chrono::steady_clock;
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(maxSeconds);
    while (impl->Perform()) {
        const double left = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
        if (left <= 0) return false;
        // Sleeps until a socket is ready, for at most 100 ms and not past the deadline: with 0.03
        // seconds left it waits up to about 30 ms.
        curl_multi_poll(impl->multi, nullptr, 0, int(std::min(100L, MillisecondsOf(left))), nullptr);
    }
    return true;
}

}  // namespace prism
