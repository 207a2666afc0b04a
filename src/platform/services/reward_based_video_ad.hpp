#pragma once
// The banner SDK's rewarded video: one object per process, loaded with a
// request for an ad unit and shown once per load. Events come from the frame
// loop in the SDK's order: loaded (or failed); when shown, opening and
// started; rewarded when the video was watched to its end; closed.
#include <string>

#include "platform/core/event.hpp"
#include "platform/services/ad_request.hpp"

namespace prism {

class RewardBasedVideoAd {
public:
    struct Reward {
        std::string Type;
        double Amount = 0;
    };
    using AdEvent = Event<RewardBasedVideoAd&>;
    using AdFailedToLoad = Event<RewardBasedVideoAd&, const std::string&>;
    using AdRewarded = Event<RewardBasedVideoAd&, const Reward&>;

    // The process's one object (a fresh one after TestAds::Reset).
    static RewardBasedVideoAd& Instance();

    AdEvent OnAdLoaded;
    AdFailedToLoad OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdStarted;
    AdRewarded OnAdRewarded;
    AdEvent OnAdClosed;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded video; without one it logs and does nothing.
    void Show();

    const std::string& adUnitId() const { return adUnitId_; }

    RewardBasedVideoAd() = default;
    ~RewardBasedVideoAd();
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

private:
    std::string adUnitId_;
    bool loaded_ = false;
};

}  // namespace prism
