#include "platform/net/web/fetch_net_client.hpp"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <functional>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {
namespace {

EM_JS(int, prism_browser_online, (), { return navigator.onLine ? 1 : 0; });

struct Request {
    std::string url;
    NetClient::HttpCallback done;
};

}  // namespace

struct FetchNetClient::State {
    double timeoutSeconds;
    std::deque<Request> waiting;
    bool inFlight = false;
    std::vector<std::function<void()>> finished, running;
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
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    HttpResponse response;
    response.status = fetch->status;
    response.ok = fetch->status >= 200 && fetch->status < 300;
    if (response.ok) response.body.assign(fetch->data, std::size_t(fetch->numBytes));
    else if (fetch->status == 0) response.error = "no answer from " + transfer->request.url;
    else response.error = "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText + " from " + transfer->request.url;
    emscripten_fetch_close(fetch);
    auto state = transfer->state.lock();
    if (!state) return;
    state->inFlight = false;
    if (transfer->request.done)
        state->finished.push_back([done = std::move(transfer->request.done), response = std::move(response)] { done(response); });
    StartNext(state);
}

void StartNext(const std::shared_ptr<FetchNetClient::State>& state) {
    if (state->inFlight || state->waiting.empty()) return;
    auto transfer = std::make_unique<Transfer>(Transfer{state, std::move(state->waiting.front())});
    state->waiting.pop_front();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(state->timeoutSeconds * 1000);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = transfer.get();
    state->inFlight = true;
    const std::string url = transfer->request.url;
    transfer.release();  // Finished takes it back
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace

FetchNetClient::FetchNetClient(double timeoutSeconds) : state_(std::make_shared<State>()) {
    state_->timeoutSeconds = timeoutSeconds;
}

FetchNetClient::~FetchNetClient() = default;

void FetchNetClient::Get(const std::string& url, HttpCallback done) {
    state_->waiting.push_back(Request{url, std::move(done)});
    StartNext(state_);
}

void FetchNetClient::Ping(const std::string& address, PingCallback done) {
    if (!done) return;
    const bool online = prism_browser_online() != 0;
    PingResult result{online, 0, online ? "" : "the browser is offline"};
    state_->finished.push_back([done = std::move(done), result] { done(result); });
}

void FetchNetClient::Poll() {
    // Callbacks may start requests that finish meanwhile; those wait for the next Poll.
    state_->running.clear();
    state_->running.swap(state_->finished);
    for (auto& completion : state_->running) {
        try {
            completion();
        } catch (const std::exception& e) {
            Log::Exception(std::string("FetchNetClient: a request's callback failed: ") + e.what());
        }
    }
    state_->running.clear();
}

}  // namespace prism
