/*
 * Carries calls from the game to the page and messages back. CallPage runs at once through the
 * current Page, whereas Send only queues; Deliver, run by PageMessageSystem in the input step,
 * hands each queued text to the receiver registered for its object and method. The shared state
 * has no lock, so calls must come from one thread.
 */
#include "platform/services/java_script_bridge.hpp"

#include <exception>
#include <utility>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace prism {
namespace {

// Reports success for every call, so game code carries on as if the page had the function.
class RecordingPage final : public JavaScriptBridge::Page {
public:
    bool Call(const JavaScriptBridge::Call& call) override {
        calls.push_back(call);
        return true;
    }
    std::vector<JavaScriptBridge::Call> calls;
};

struct Entry {
    int id;
    std::string object, method;
    JavaScriptBridge::Receiver receiver;
};

struct Message {
    std::string object, method, text;
};

struct BridgeState {
    std::unique_ptr<JavaScriptBridge::Page> page = std::make_unique<RecordingPage>();
    std::vector<Entry> receivers;
    // Two lists let a receiver call Send while Deliver is looping: the new message lands in queue,
    // and the list being walked is not reallocated.
    std::vector<Message> queue, delivering;
    // Reset leaves this counter running, so an id from before it cannot remove a receiver added
    // afterwards.
    int nextId = 1;
};

BridgeState& St() {
    static BridgeState state;
    return state;
}

// The engine's share: the page's messages at the start of every frame.
class PageMessageSystem final : public EngineSystem {
public:
    void PollInput() override { JavaScriptBridge::Deliver(); }
};

void EnsureDelivered() {
    // Repeated on each AddReceiver and Send because the engine may be created after the earlier
    // ones. With no current engine, messages wait in the queue until something calls Deliver.
    if (Engine::HasCurrent()) Engine::Current().GetOrAddSystem<PageMessageSystem>();
}

}  // namespace

bool JavaScriptBridge::CallPage(const std::string& function, std::vector<Argument> arguments) {
    return St().page->Call(Call{function, std::move(arguments)});
}

void JavaScriptBridge::SetPage(std::unique_ptr<Page> page) {
    St().page = page ? std::move(page) : std::make_unique<RecordingPage>();
}

const std::vector<JavaScriptBridge::Call>& JavaScriptBridge::RecordedCalls() {
    static const std::vector<Call> none;
    // The cast gives null for a real page, hence the empty list. Otherwise the reference points
    // into the page itself and is dead once SetPage or Reset replaces it.
    auto* recording = dynamic_cast<RecordingPage*>(St().page.get());
    return recording ? recording->calls : none;
}

void JavaScriptBridge::ClearRecordedCalls() {
    if (auto* recording = dynamic_cast<RecordingPage*>(St().page.get())) recording->calls.clear();
}

int JavaScriptBridge::AddReceiver(const std::string& object, const std::string& method, Receiver receiver) {
    auto& receivers = St().receivers;
    // The replacement gets a new id, so a previous owner that removes its old id later does not
    // take the new receiver away.
    std::erase_if(receivers, [&](const Entry& e) { return e.object == object && e.method == method; });
    const int id = St().nextId++;
    receivers.push_back(Entry{id, object, method, std::move(receiver)});
    EnsureDelivered();
    return id;
}

void JavaScriptBridge::RemoveReceiver(int id) {
    std::erase_if(St().receivers, [&](const Entry& e) { return e.id == id; });
}

void JavaScriptBridge::Send(const std::string& object, const std::string& method, const std::string& text) {
    St().queue.push_back(Message{object, method, text});
    EnsureDelivered();
}

void JavaScriptBridge::Deliver() {
    BridgeState& s = St();
    if (s.queue.empty()) return;
    // Messages sent while these are handled wait for the next frame.
    s.delivering.clear();
    s.delivering.swap(s.queue);
    for (const Message& m : s.delivering) {
        // The function is copied out because it may add or remove receivers while it runs, which
        // could move or destroy its Entry. Looking it up for each message also means such changes
        // apply to the rest of the batch.
        Receiver receiver;
        for (const Entry& e : s.receivers)
            if (e.object == m.object && e.method == m.method) receiver = e.receiver;
        if (!receiver) {
            Log::Warning("JavaScriptBridge: no receiver for " + m.object + "." + m.method + "; the page's message is dropped");
            continue;
        }
        // Caught per message, so one failing receiver does not keep the remaining messages from
        // being delivered.
        try {
            receiver(m.text);
        } catch (const std::exception& e) {
            Log::Exception("JavaScriptBridge: " + m.object + "." + m.method + " failed: " + e.what());
        }
    }
    s.delivering.clear();
}

void JavaScriptBridge::Reset() {
    BridgeState& s = St();
    s.page = std::make_unique<RecordingPage>();
    s.receivers.clear();
    // delivering is left alone: if a receiver calls Reset, Deliver is still walking that list, and
    // its remaining messages then find no receiver and are dropped with a warning.
    s.queue.clear();
}

}  // namespace prism
