/*
 * Sends HTTP requests through emscripten_fetch one after another. Get and Post append to a waiting
 * queue; StartNext sends its head when nothing is in flight, and Finished turns the outcome into a
 * queued completion and starts the next request. Poll then runs the completions. The client owns
 * the shared State, while a transfer only watches it and locks it briefly when its answer arrives.
 */
#include "platform/net/web/fetch_net_client.hpp"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>

#include "platform/net/net_callback_queue.hpp"

namespace prism {
namespace {

EM_JS(int, prism_browser_online, (), { return navigator.onLine ? 1 : 0; });

struct Request {
    std::string url;
    NetClient::HttpCallback done;
    bool post = false;
    std::string body;  // of a POST
};

// emscripten_fetch's header list: name, value, …, null.
const char* const POST_HEADERS[] = {"Content-Type", "application/octet-stream", nullptr};

}  // namespace

struct FetchNetClient::State {
    NetSettings settings;
    std::deque<Request> waiting;
    // At most one transfer is out at a time; this flag is what keeps requests in order.
    bool inFlight = false;
    NetCallbackQueue finished;
    std::size_t unanswered = 0;  // requests and pings whose callback has not run
};

namespace {

// What a request in flight holds on to: the client's state only weakly, so
// a client destroyed meanwhile simply gets no callback.
struct Transfer {
    std::weak_ptr<FetchNetClient::State> state;
    Request request;
};

void StartNext(const std::shared_ptr<FetchNetClient::State>& state);

void Finished(emscripten_fetch_t* fetch) {
    // Takes ownership back from userData, so the transfer is freed on every path, including the
    // early return below.
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    HttpResponse response;
    response.status = fetch->status;
    response.ok = fetch->status >= 200 && fetch->status < 300;
    // Copied out before emscripten_fetch_close, which frees the fetch's data.
    if (response.ok) response.body.assign(fetch->data, std::size_t(fetch->numBytes));
    else if (fetch->status == 0) response.error = "no answer from " + transfer->request.url;
    else response.error = "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText + " from " + transfer->request.url;
    emscripten_fetch_close(fetch);
    auto state = transfer->state.lock();
    if (!state) return;
    // Cleared before StartNext, which would otherwise return at once and leave the waiting
    // requests stuck.
    state->inFlight = false;
    // A raw pointer is captured because the queue lives inside the state; a shared one would form
    // a cycle and keep the state alive.
    state->finished.Post([state = state.get(), done = std::move(transfer->request.done), response = std::move(response)] {
        // Counted down before the callback, so PendingCount read inside it no longer includes this
        // request.
        --state->unanswered;
        if (done) done(response);
    });
    StartNext(state);
}

void StartNext(const std::shared_ptr<FetchNetClient::State>& state) {
    if (state->inFlight || state->waiting.empty()) return;
    auto transfer = std::make_unique<Transfer>(Transfer{state, std::move(state->waiting.front())});
    state->waiting.pop_front();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, transfer->request.post ? "POST" : "GET");
    if (transfer->request.post) {
        // The transfer keeps the body until the answer.
        attr.requestHeaders = POST_HEADERS;
        attr.requestData = transfer->request.body.data();
        attr.requestDataSize = transfer->request.body.size();
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds to milliseconds: the default 10 becomes 10000.
    attr.timeoutMSecs = unsigned(state->settings.timeoutSeconds * 1000);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = transfer.get();
    state->inFlight = true;
    // A copy, because Finished frees the transfer and its string, possibly before emscripten_fetch
    // returns.
    const std::string url = transfer->request.url;
    transfer.release();  // Finished takes it back
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace

FetchNetClient::FetchNetClient(NetSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = settings;
}

FetchNetClient::~FetchNetClient() = default;

void FetchNetClient::Get(const std::string& url, HttpCallback done) {
    ++state_->unanswered;
    state_->waiting.push_back(Request{url, std::move(done)});
    StartNext(state_);
}

void FetchNetClient::Post(const std::string& url, const std::string& body, HttpCallback done) {
    ++state_->unanswered;
    state_->waiting.push_back(Request{url, std::move(done), true, body});
    StartNext(state_);
}

void FetchNetClient::Ping(const std::string& address, PingCallback done) {
    const bool online = prism_browser_online() != 0;
    PingResult result{online, 0, online ? "" : "the browser is offline"};
    ++state_->unanswered;
    // Takes no turn in the waiting queue, so a ping can be answered before requests made earlier.
    state_->finished.Post([state = state_.get(), done = std::move(done), result] {
        --state->unanswered;
        if (done) done(result);
    });
}

void FetchNetClient::Poll() { state_->finished.RunAll(); }

std::size_t FetchNetClient::PendingCount() const { return state_->unanswered; }

}  // namespace prism
