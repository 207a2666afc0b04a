#pragma once
// What the three test ad networks share: the network's settings and app id,
// its request count, loads that complete after the load time, and the
// delivery of SDK callbacks from the frame loop, the way a real SDK
// dispatches to the main thread: never inside the call that caused them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/services/test_ad_settings.hpp"

namespace prism {

class TestAdNetwork {
public:
    using LoadDone = std::function<void(bool filled)>;

    TestAdNetwork(std::string name, Color color) : name_(std::move(name)), color_(color) {}
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    const std::string& name() const { return name_; }
    // The colour of its test ads.
    Color color() const { return color_; }

    TestAdSettings settings;

    void Initialise(std::string appId);
    bool IsInitialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }
    // Requests made since the network was reset.
    int requestCount() const { return requests_; }

    // Starts one ad request on behalf of `owner` (the SDK object that asked).
    // `done` runs from the frame loop once the load time (and for AfterDelay
    // the fill delay) has passed. A network that was not initialised fails
    // every request.
    void StartLoad(const void* owner, LoadDone done);
    // Runs `callback` from the frame loop: at the next delivery, or once
    // `seconds` have passed. Callbacks due together run in the order posted.
    void Post(const void* owner, std::function<void()> callback) { PostAfter(owner, 0, std::move(callback)); }
    void PostAfter(const void* owner, double seconds, std::function<void()> callback);
    // Forgets the pending loads and callbacks of `owner` (an ad being destroyed).
    void Cancel(const void* owner);

    // Tells observers about one SDK event (see TestAds::onEvent).
    void Report(std::string_view kind, std::string_view placement, std::string_view event) const;

    // Delivers what is due at `now` (TestAds time). Called by TestAds.
    void Tick(double now);
    // Back to a fresh network with the default settings.
    void Reset();

private:
    struct PendingCall {
        const void* owner;
        double dueAt;
        std::function<void()> call;
    };
    void Schedule(const void* owner, double dueAt, std::function<void()> callback);

    std::string name_;
    Color color_;
    std::string appId_;
    bool initialised_ = false;
    double initialisedAt_ = 0;
    int requests_ = 0;
    std::vector<PendingCall> calls_;
    // Reused by Tick, so delivering allocates nothing once warm.
    std::vector<PendingCall> due_;
};

}  // namespace prism
