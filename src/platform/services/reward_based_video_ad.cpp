/*
 * Runs a rewarded video through the test network: LoadAd asks for a fill, Show hands a request to
 * TestAds, and the events of a showing are posted to the network and raised later. Loads, posts
 * and the showing are registered with this object as owner, which lets the destructor call them
 * off.
 */
#include "platform/services/reward_based_video_ad.hpp"

#include "platform/core/log.hpp"
#include "platform/services/mobile_ads.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {
namespace {
constexpr const char* KIND = "rewardedVideo";
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // Lives to the end of the process and is never destroyed at exit, when
    // the networks it would cancel its callbacks with may already be gone.
    static RewardBasedVideoAd* instance = nullptr;
    static uint64_t generation = 0;
    // Once the generation has moved on, the next call deletes the old object with its
    // subscriptions, so a reference must not be kept across that change.
    if (!instance || generation != TestAds::Generation()) {
        delete instance;
        instance = new RewardBasedVideoAd();
        generation = TestAds::Generation();
    }
    return *instance;
}

RewardBasedVideoAd::~RewardBasedVideoAd() {
    MobileAds::Network().Cancel(this);
    TestAds::DismissFullScreen(this);
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
    adUnitId_ = adUnitId;
    MobileAds::Network().StartLoad(this, [this](bool filled) {
        TestAdNetwork& network = MobileAds::Network();
        loaded_ = filled;
        network.Report(KIND, adUnitId_, filled ? "OnAdLoaded" : "OnAdFailedToLoad");
        if (filled)
            OnAdLoaded.Raise(*this);
        else
            OnAdFailedToLoad.Raise(*this, "No fill");
    });
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) {
        Log::Warning("AdMob (test ads): the rewarded video is not loaded");
        return;
    }
    // Cleared before the showing, so a second Show needs a new load.
    loaded_ = false;
    TestAdNetwork& network = MobileAds::Network();
    // The name must be a string literal and the event a member, since both are used after Show has
    // returned.
    auto raise = [this, &network](const char* name, AdEvent& event) {
        network.Post(this, [this, &network, name, &event] {
            network.Report(KIND, adUnitId_, name);
            event.Raise(*this);
        });
    };
    TestAdShowRequest request;
    request.network = &network;
    request.owner = this;
    request.kind = KIND;
    request.placement = adUnitId_;
    request.onCompleted = [this, &network] {
        network.Post(this, [this, &network] {
            network.Report(KIND, adUnitId_, "OnAdRewarded");
            OnAdRewarded.Raise(*this, Reward{"reward", 1});
        });
    };
    // Takes raise by copy, as Show's locals may be gone when the video closes.
    request.onClosed = [this, raise](bool) { raise("OnAdClosed", OnAdClosed); };
    TestAds::ShowFullScreen(std::move(request));
    raise("OnAdOpening", OnAdOpening);
    raise("OnAdStarted", OnAdStarted);
}

}  // namespace prism
