#pragma once
// The one source of full-screen ads, on the ad manager's object: it plays a
// video from a randomly chosen network, falling back to the others; spaces
// normal (unrewarded) videos by `normalVideoAdIntervalSec`; falls back to a
// cross-promotion ad when no network has a video; and re-publishes every
// network's shown, ready, rewarded and closed signals as six events of its
// own. Every event carries the hub and `adSender`, which identifies the
// source: the hub, an adapter, the rewarded-video SDK object or the LocalAd.
// An error thrown by a subscriber is logged and never escapes the hub.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/services/advertisement.hpp"
#include "platform/services/reward_based_video_ad.hpp"
#include "platform/services/vungle.hpp"

namespace prism {

class AdMobScript;

class InsertTypeAdHub : public Component {
public:
    using OnInsertTypeAdShown = Event<InsertTypeAdHub&, const void*>;
    using OnInsertTypeAdClosed = Event<InsertTypeAdHub&, const void*>;
    using OnVideoAdReadyToPlay = Event<InsertTypeAdHub&, const void*>;
    using OnVideoAdRewarded = Event<InsertTypeAdHub&, const void*>;
    using OnVideoAdClosed = Event<InsertTypeAdHub&, const void*>;
    using OnVideoAdStarted = Event<InsertTypeAdHub&, const void*>;
    // One attempt to show an ad: true when it showed one.
    using PlayAdDelegate = std::function<bool()>;

    static constexpr int NETWORK_COUNT = 3;

    // A full-screen ad (interstitial or video) has started.
    OnInsertTypeAdShown onInsertTypeAdShown;
    // A full-screen ad has closed.
    OnInsertTypeAdClosed onInsertTypeAdClosed;
    // A network has a video ready.
    OnVideoAdReadyToPlay onVideoAdReadyToPlay;
    // The player earned a video's reward (or tapped a cross-promotion ad).
    OnVideoAdRewarded onVideoAdRewarded;
    // A video (or cross-promotion ad) has closed.
    OnVideoAdClosed onVideoAdClosed;
    // The hub started a video.
    OnVideoAdStarted onVideoAdStarted;

    // Minimum seconds between two normal videos.
    int normalVideoAdIntervalSec = 0;
    // Local ticks of the last normal video or cross-promotion ad that
    // PlayNormalAdVideo showed; 0 from the first frame.
    int64_t lastPresentVideoAdTicks = 0;

    // Some network has a video ready (cross-promotion ads do not count).
    bool IsVideoLoaded() const;
    bool PlayRewardAdVideo() { return PlayRandomVideoAd(true); }
    // A normal video, else a cross-promotion ad (closing the banner); false
    // within the interval (when asked to keep it) or while ads are
    // suppressed (when asked to respect that).
    bool PlayNormalAdVideo(bool cancelInDelayInterval = true, bool cancelIfNoAdVersion = true);
    // Tries the three networks from a random one on; raises
    // onVideoAdStarted and onInsertTypeAdShown when one played.
    bool PlayRandomVideoAd(bool isReward);
    // First network, third network, second network. Rewarded videos ignore
    // the ads-suppressed flag; normal ones respect it.
    std::array<PlayAdDelegate, NETWORK_COUNT> GetPlayVideoAdDelegates(bool isReward);
    // The third network's video, its result handled by the hub.
    bool PlayVideoAd(bool reward);
    // onVideoAdClosed, then onInsertTypeAdClosed.
    void RaiseVideoAdCloseEvent(const void* adSender);

    void Start() override;
    void OnDestroy() override;

private:
    void Raise(Event<InsertTypeAdHub&, const void*>& event, const char* name, const void* adSender);
    void OnAdmobInterstitialWillShow();
    void OnAdmobInterstitialClosed();
    void OnRewardBasedVideoLoaded(RewardBasedVideoAd& sender);
    void OnRewardBasedVideoRewarded(RewardBasedVideoAd& sender, const RewardBasedVideoAd::Reward& reward);
    void OnRewardBasedVideoClosed(RewardBasedVideoAd& sender);
    void OnVunglePlayable(const std::string& placement, bool playable);
    void OnVungleFinished(const std::string& placement, const Vungle::AdFinishedEventArgs& args);
    void OnVideoAdsResult(ShowResult result);
    void OnLocalAdReward();
    void OnLocalAdClosed();

    Ref<AdMobScript> subscribedAdmob;
};

}  // namespace prism
