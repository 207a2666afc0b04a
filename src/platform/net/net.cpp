/*
 * Forwards the static Net calls to one process-wide client and has the engine poll it. A request
 * first makes sure the current engine has the polling system, then goes to whichever client is
 * installed.
 */
#include "platform/net/net.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/net/offline_net_client.hpp"

namespace prism {
namespace {
std::shared_ptr<NetClient>& Slot() {
    static std::shared_ptr<NetClient> current = std::make_shared<OfflineNetClient>();
    return current;
}

// Delivers completions at the start of every frame, with the input.
class NetPollSystem : public EngineSystem {
public:
    void PollInput() override { Net::Current().Poll(); }
};

void EnsurePolled() { Engine::Current().GetOrAddSystem<NetPollSystem>(); }
}  // namespace

NetClient& Net::Current() { return *Slot(); }

void Net::SetCurrent(std::shared_ptr<NetClient> client) {
    // Only the installed client is polled, so callbacks still queued in a replaced one no longer
    // run from the frame loop.
    Slot() = client ? std::move(client) : std::make_shared<OfflineNetClient>();
}

void Net::Get(const std::string& url, NetClient::HttpCallback done) {
    EnsurePolled();
    Current().Get(url, std::move(done));
}

void Net::Post(const std::string& url, const std::string& body, NetClient::HttpCallback done) {
    EnsurePolled();
    Current().Post(url, body, std::move(done));
}

void Net::Ping(const std::string& address, NetClient::PingCallback done) {
    EnsurePolled();
    Current().Ping(address, std::move(done));
}

}  // namespace prism
