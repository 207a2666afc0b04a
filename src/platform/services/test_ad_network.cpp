#include "platform/services/test_ad_network.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/log.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {

void TestAdNetwork::Initialise(std::string appId) {
    appId_ = std::move(appId);
    initialised_ = true;
    initialisedAt_ = TestAds::Now();
    Report("sdk", "", "Initialized");
}

void TestAdNetwork::StartLoad(const void* owner, LoadDone done) {
    const double now = TestAds::Now();
    const int number = ++requests_;
    const bool filled = initialised_ && settings.Fills(number);
    if (!initialised_) Log::Warning(name_ + " (test ads): a request before initialisation fails");
    double dueAt = now + std::max(0.0, settings.loadSeconds);
    if (filled && settings.fill == TestAdSettings::Fill::AfterDelay)
        dueAt = std::max(dueAt, initialisedAt_ + settings.fillDelaySeconds);
    Schedule(owner, dueAt, [done = std::move(done), filled] { done(filled); });
}

void TestAdNetwork::PostAfter(const void* owner, double seconds, std::function<void()> callback) {
    Schedule(owner, TestAds::Now() + std::max(0.0, seconds), std::move(callback));
}

void TestAdNetwork::Schedule(const void* owner, double dueAt, std::function<void()> callback) {
    calls_.push_back({owner, dueAt, std::move(callback)});
    TestAds::EnsureTicking();
}

void TestAdNetwork::Cancel(const void* owner) {
    std::erase_if(calls_, [owner](const PendingCall& c) { return c.owner == owner; });
    std::erase_if(due_, [owner](const PendingCall& c) { return c.owner == owner; });
}

void TestAdNetwork::Report(std::string_view kind, std::string_view placement, std::string_view event) const {
    TestAds::RaiseEvent(*this, kind, placement, event);
}

void TestAdNetwork::Tick(double now) {
    // Take out what is due first: a callback may post more, which waits for
    // the next delivery.
    due_.clear();
    for (auto& c : calls_)
        if (c.dueAt <= now) due_.push_back(std::move(c));
    std::erase_if(calls_, [now](const PendingCall& c) { return c.dueAt <= now; });
    // Each entry leaves the list before it runs, so a Cancel from inside a
    // callback cannot pull the list from under the loop.
    while (!due_.empty()) {
        PendingCall c = std::move(due_.front());
        due_.erase(due_.begin());
        // As a real SDK's dispatcher, one failing listener stops nothing else.
        try {
            c.call();
        } catch (const std::exception& e) {
            Log::Exception(name_ + " (test ads): a listener failed: " + e.what());
        }
    }
}

void TestAdNetwork::Reset() {
    settings = TestAdSettings{};
    appId_.clear();
    initialised_ = false;
    initialisedAt_ = 0;
    requests_ = 0;
    calls_.clear();
    due_.clear();
}

}  // namespace prism
