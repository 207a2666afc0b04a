/*
 * Start subscribes the hub to the signals of the networks and of the cross-promotion ads, and the
 * private handlers turn each into the hub's own events. A request to play goes through a list of
 * three attempts, tried in a ring from a random start until one shows an ad. Results come back
 * later through those handlers or, for the third network, through a callback passed with the
 * request. OnDestroy must undo the subscriptions, because several of the sources outlive the hub.
 */
#include "ads/insert_type_ad_hub.hpp"

#include <exception>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_local_ad.hpp"
#include "ads/ad_manager_extension_video_ads.hpp"
#include "ads/ad_manager_extension_vungle.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/local_ad.hpp"
#include "ads/video_ads_script.hpp"
#include "ads/vungle_script.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

namespace prism {

bool InsertTypeAdHub::IsVideoLoaded() const {
    AdManager* manager = AdManager::Instance();
    // The SDK object exists without an adapter, so its loaded state counts only when the manager
    // has the adapter that could show it.
    if (AdManagerExtensionAdMob::GetAdmob(manager) && AdMobScript::rewardBasedVideo().IsLoaded()) return true;
    if (AdManagerExtensionVideoAds::GetVideoAds(manager) && Advertisement::IsReady()) return true;
    VungleScript* vungle = AdManagerExtensionVungle::GetVungle(manager);
    return vungle && vungle->HasPlayableAd();
}

bool InsertTypeAdHub::PlayNormalAdVideo(bool cancelInDelayInterval, bool cancelIfNoAdVersion) {
    // With an interval of 60, a video at second 1000 blocks calls before second 1060. After Start
    // the last time is 0, so the first video is not held back.
    if (cancelInDelayInterval &&
        Clock::LocalNowTicks() < lastPresentVideoAdTicks + int64_t(normalVideoAdIntervalSec) * Clock::TICKS_PER_SECOND)
        return false;
    if (cancelIfNoAdVersion && AdManager::IsNoAdVersion()) return false;
    // The cross-promotion ad is a last resort, tried only after all three networks have refused.
    // Its own suppression check is always on, even when cancelIfNoAdVersion is false.
    if (!PlayRandomVideoAd(false)) {
        AdManager* manager = AdManager::Instance();
        if (!AdManagerExtensionLocalAd::ShowLocalAd(manager, true)) return false;
        // Reached only when a cross-promotion ad is on screen; a network video leaves the banner
        // alone.
        AdManagerExtensionAdMob::CloseAdmobBanner(manager);
    }
    // Only a shown ad restarts the interval; the early returns above leave it as it was. Rewarded
    // videos do not pass through here, so they do not affect it.
    lastPresentVideoAdTicks = Clock::LocalNowTicks();
    return true;
}

bool InsertTypeAdHub::PlayRandomVideoAd(bool isReward) {
    const auto attempts = GetPlayVideoAdDelegates(isReward);
    const int start = Random::Range(0, NETWORK_COUNT);
    // The remainder wraps the index, so each network is tried at most once: a start of 2 tries 2,
    // 0, 1.
    for (int i = 0; i < NETWORK_COUNT; ++i) {
        if (!attempts[std::size_t((start + i) % NETWORK_COUNT)]()) continue;
        // The sender is the hub itself here, whichever network played.
        Raise(onVideoAdStarted, "onVideoAdStarted", this);
        Raise(onInsertTypeAdShown, "onInsertTypeAdShown", this);
        return true;
    }
    return false;
}

std::array<InsertTypeAdHub::PlayAdDelegate, InsertTypeAdHub::NETWORK_COUNT> InsertTypeAdHub::GetPlayVideoAdDelegates(
    bool isReward) {
    // Building the list shows nothing; each entry looks up the manager only when it is called. The
    // order of the entries fixes what the random index in PlayRandomVideoAd means.
    return {
        [isReward] { return AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(AdManager::Instance(), !isReward); },
        [this, isReward] { return PlayVideoAd(isReward); },
        [isReward] {
            AdManager* manager = AdManager::Instance();
            VungleScript* vungle = AdManagerExtensionVungle::GetVungle(manager);
            // Checked before Config is read, since the placement comes from the adapter.
            if (!vungle) return false;
            const auto& config = vungle->Config();
            return AdManagerExtensionVungle::ShowVungleVideoAd(
                manager, isReward ? config.rewardVideoAdPlacement : config.normalVideoAdPlacement, !isReward);
        },
    };
}

bool InsertTypeAdHub::PlayVideoAd(bool reward) {
    ShowOptions options;
    // The result may come after the hub is gone (a scene torn down behind the ad).
    options.resultCallback = [hub = Ref<InsertTypeAdHub>(this)](ShowResult result) {
        if (InsertTypeAdHub* live = hub.Get()) live->OnVideoAdsResult(result);
    };
    // The last argument is the suppression check: !reward turns it off for rewarded videos and on
    // for normal ones.
    return AdManagerExtensionVideoAds::ShowVideoAd(AdManager::Instance(), reward, options, !reward);
}

void InsertTypeAdHub::RaiseVideoAdCloseEvent(const void* adSender) {
    Raise(onVideoAdClosed, "onVideoAdClosed", adSender);
    Raise(onInsertTypeAdClosed, "onInsertTypeAdClosed", adSender);
}

void InsertTypeAdHub::Raise(Event<InsertTypeAdHub&, const void*>& event, const char* name, const void* adSender) {
    // Catching here lets the caller go on after a failing subscriber, so a close event still
    // follows a reward event whose subscriber threw.
    try {
        event.Raise(*this, adSender);
    } catch (const std::exception& e) {
        Log::Exception(std::string("InsertTypeAdHub: a subscriber of ") + name + " failed: " + e.what());
    }
}

void InsertTypeAdHub::Start() {
    lastPresentVideoAdTicks = 0;
    AdManager* manager = AdManager::Instance();
    if (AdMobScript* admob = AdManagerExtensionAdMob::GetAdmob(manager)) {
        admob->onAdmobInterstitialWillShow.Add(this, &InsertTypeAdHub::OnAdmobInterstitialWillShow);
        admob->onAdmobInterstitialClosed.Add(this, &InsertTypeAdHub::OnAdmobInterstitialClosed);
        // Remembered so that OnDestroy unsubscribes from this same adapter without asking the
        // manager again, and skips it if it is already gone.
        subscribedAdmob = admob;
    }
    RewardBasedVideoAd& video = AdMobScript::rewardBasedVideo();
    video.OnAdLoaded.Add(this, &InsertTypeAdHub::OnRewardBasedVideoLoaded);
    video.OnAdRewarded.Add(this, &InsertTypeAdHub::OnRewardBasedVideoRewarded);
    video.OnAdClosed.Add(this, &InsertTypeAdHub::OnRewardBasedVideoClosed);
    if (AdManagerExtensionVungle::GetVungle(manager)) {
        Vungle::onAdFinishedEvent().Add(this, &InsertTypeAdHub::OnVungleFinished);
        Vungle::adPlayableEvent().Add(this, &InsertTypeAdHub::OnVunglePlayable);
    }
    // These events are static and live as long as the process; without the removal in OnDestroy
    // they would keep calling a destroyed hub.
    LocalAd::onAdClosed.Add(this, &InsertTypeAdHub::OnLocalAdClosed);
    LocalAd::onAdReward.Add(this, &InsertTypeAdHub::OnLocalAdReward);
}

void InsertTypeAdHub::OnDestroy() {
    if (AdMobScript* admob = subscribedAdmob.Get()) {
        admob->onAdmobInterstitialWillShow.Remove(this, &InsertTypeAdHub::OnAdmobInterstitialWillShow);
        admob->onAdmobInterstitialClosed.Remove(this, &InsertTypeAdHub::OnAdmobInterstitialClosed);
    }
    RewardBasedVideoAd& video = AdMobScript::rewardBasedVideo();
    video.OnAdLoaded.Remove(this, &InsertTypeAdHub::OnRewardBasedVideoLoaded);
    video.OnAdRewarded.Remove(this, &InsertTypeAdHub::OnRewardBasedVideoRewarded);
    video.OnAdClosed.Remove(this, &InsertTypeAdHub::OnRewardBasedVideoClosed);
    Vungle::onAdFinishedEvent().Remove(this, &InsertTypeAdHub::OnVungleFinished);
    Vungle::adPlayableEvent().Remove(this, &InsertTypeAdHub::OnVunglePlayable);
    LocalAd::onAdClosed.Remove(this, &InsertTypeAdHub::OnLocalAdClosed);
    LocalAd::onAdReward.Remove(this, &InsertTypeAdHub::OnLocalAdReward);
}

void InsertTypeAdHub::OnAdmobInterstitialWillShow() {
    Raise(onInsertTypeAdShown, "onInsertTypeAdShown", subscribedAdmob.Get());
}

void InsertTypeAdHub::OnAdmobInterstitialClosed() {
    // An interstitial is not a video, so onVideoAdClosed is not raised.
    Raise(onInsertTypeAdClosed, "onInsertTypeAdClosed", subscribedAdmob.Get());
}

void InsertTypeAdHub::OnRewardBasedVideoLoaded(RewardBasedVideoAd& sender) {
    Raise(onVideoAdReadyToPlay, "onVideoAdReadyToPlay", &sender);
}

void InsertTypeAdHub::OnRewardBasedVideoRewarded(RewardBasedVideoAd& sender, const RewardBasedVideoAd::Reward&) {
    Raise(onVideoAdRewarded, "onVideoAdRewarded", &sender);
}

void InsertTypeAdHub::OnRewardBasedVideoClosed(RewardBasedVideoAd& sender) { RaiseVideoAdCloseEvent(&sender); }

void InsertTypeAdHub::OnVunglePlayable(const std::string&, bool playable) {
    // The signal also reports a placement that stopped being playable; that case is ignored.
    if (playable)
        Raise(onVideoAdReadyToPlay, "onVideoAdReadyToPlay", AdManagerExtensionVungle::GetVungle(AdManager::Instance()));
}

void InsertTypeAdHub::OnVungleFinished(const std::string&, const Vungle::AdFinishedEventArgs& args) {
    const void* sender = AdManagerExtensionVungle::GetVungle(AdManager::Instance());
    // The reward goes out before the close events, so a subscriber to the closing already knows
    // whether it was earned.
    if (args.IsCompletedView) Raise(onVideoAdRewarded, "onVideoAdRewarded", sender);
    RaiseVideoAdCloseEvent(sender);
}

void InsertTypeAdHub::OnVideoAdsResult(ShowResult result) {
    const void* sender = AdManagerExtensionVideoAds::GetVideoAds(AdManager::Instance());
    switch (result) {
        case ShowResult::Failed:
            Log::Warning("I swear this has never happened to me before");
            break;
        case ShowResult::Skipped:
            Log::Info("Ad skipped. Son, I am dissapointed in you");
            break;
        case ShowResult::Finished:
            Log::Info("Ad Finished. Rewarding player...");
            Raise(onVideoAdRewarded, "onVideoAdRewarded", sender);
            break;
    }
    // Runs for all three results: a failed or skipped video still reports its closing, so whoever
    // waits for the end of the ad can go on.
    RaiseVideoAdCloseEvent(sender);
}

void InsertTypeAdHub::OnLocalAdReward() {
    Raise(onVideoAdRewarded, "onVideoAdRewarded", AdManagerExtensionLocalAd::GetLocalAd(AdManager::Instance()));
}

void InsertTypeAdHub::OnLocalAdClosed() {
    RaiseVideoAdCloseEvent(AdManagerExtensionLocalAd::GetLocalAd(AdManager::Instance()));
}

}  // namespace prism
