#pragma once
// An interstitial of the banner SDK: one ad unit, loaded by a request and
// shown once; it is not loaded again after a show. Events come from the
// frame loop in the SDK's order: loaded (or failed), then opening when shown
// and closed when the player closes it.
#include <string>

#include "platform/core/event.hpp"
#include "platform/services/ad_request.hpp"

namespace prism {

class InterstitialAd {
public:
    using AdEvent = Event<InterstitialAd&>;
    using AdFailedToLoad = Event<InterstitialAd&, const std::string&>;

    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent OnAdLoaded;
    AdFailedToLoad OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded ad; without one it logs and does nothing.
    void Show();
    // Drops the pending request and takes the ad off the screen without events.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace prism
