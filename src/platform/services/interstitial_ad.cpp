/*
 * Takes an interstitial through loading, showing and closing on the test ad network. A fill sets
 * loaded_, Show spends it and hands a request to TestAds, and the opening and closed events are
 * posted to the network rather than raised inside the call. Loads and posts are keyed by this
 * object, the key Destroy cancels by.
 */
#include "platform/services/interstitial_ad.hpp"

#include "platform/core/log.hpp"
#include "platform/services/mobile_ads.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {
namespace {
constexpr const char* KIND = "interstitial";
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) {
        Log::Warning("AdMob (test ads): LoadAd on a destroyed interstitial");
        return;
    }
    MobileAds::Network().StartLoad(this, [this](bool filled) {
        TestAdNetwork& network = MobileAds::Network();
        // Set before the events are raised, so a handler of OnAdLoaded can call Show at once. A
        // failed load also clears an earlier fill.
        loaded_ = filled;
        network.Report(KIND, adUnitId_, filled ? "OnAdLoaded" : "OnAdFailedToLoad");
        if (filled)
            OnAdLoaded.Raise(*this);
        else
            OnAdFailedToLoad.Raise(*this, "No fill");
    });
}

void InterstitialAd::Show() {
    if (!loaded_) {
        Log::Warning("AdMob (test ads): interstitial " + adUnitId_ + " is not loaded");
        return;
    }
    // One fill pays for one show; another Show needs a new load.
    loaded_ = false;
    TestAdNetwork& network = MobileAds::Network();
    TestAdShowRequest request;
    request.network = &network;
    request.owner = this;
    request.kind = KIND;
    request.placement = adUnitId_;
    request.video = false;
    request.onClosed = [this, &network](bool) {
        network.Post(this, [this, &network] {
            network.Report(KIND, adUnitId_, "OnAdClosed");
            OnAdClosed.Raise(*this);
        });
    };
    TestAds::ShowFullScreen(std::move(request));
    network.Post(this, [this, &network] {
        network.Report(KIND, adUnitId_, "OnAdOpening");
        OnAdOpening.Raise(*this);
    });
}

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Makes a later Show log and return, as Show does not test destroyed_ itself.
    loaded_ = false;
    MobileAds::Network().Cancel(this);
    // The key is the owner set in Show. That request's callback captures this, so the ad must not
    // stay up after the object is gone.
    TestAds::DismissFullScreen(this);
}

}  // namespace prism
