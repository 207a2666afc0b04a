#pragma once
// The adapter of the first ad network (banners, interstitials, rewarded
// videos). On its first frame it takes the Android configuration,
// initialises the SDK and requests one rewarded video and one interstitial;
// nothing is requested again after a show. Interstitials are spaced by at
// least `presentInterstitialDelaySec` seconds of UTC time, process-wide.
#include <cstdint>
#include <memory>

#include "ads/admob_config.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/services/ad_request.hpp"
#include "platform/services/ad_size.hpp"
#include "platform/services/banner_view.hpp"
#include "platform/services/interstitial_ad.hpp"
#include "platform/services/native_express_ad_view.hpp"
#include "platform/services/reward_based_video_ad.hpp"

namespace prism {

class AdMobScript : public Component {
public:
    using OnAdmobInterstitialWillShow = Event<>;
    using OnAdmobInterstitialClosed = Event<>;

    static constexpr const char* TEST_KEYWORD = "game";
    static constexpr AdSize NATIVE_EXPRESS_SIZE{320, 150, false};

    AdmobConfig iosConfig;
    AdmobConfig androidConfig;
    // The configuration in use; the first frame takes androidConfig.
    AdmobConfig admobConfig;
    OnAdmobInterstitialWillShow onAdmobInterstitialWillShow;
    OnAdmobInterstitialClosed onAdmobInterstitialClosed;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<NativeExpressAdView> nativeExpressAdView;
    int presentInterstitialDelaySec = 0;
    // UTC ticks of the last interstitial shown, process-wide.
    static inline int64_t lastPresentInterstitial = 0;
    bool requestVideoAd = true;
    bool requesetInterstitialAd = true;

    // The SDK's rewarded-video object (one per process).
    static RewardBasedVideoAd& rewardBasedVideo() { return RewardBasedVideoAd::Instance(); }

    // Initialises the SDK with admobConfig.appId; the next interstitial is not held back.
    void Init();
    // Test device "SIMULATOR", keyword "game", gender unspecified.
    AdRequest CreateAdRequest() const;
    // Replaces the current banner with a new one, shown once it has loaded.
    void RequestBanner(AdSize size, AdPosition position);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestNativeExpressAdView();
    // False while the delay since the last interstitial runs or none is loaded.
    bool ShowInterstitial();
    // False, logging "Reward based video ad is not ready yet", when none is loaded.
    bool ShowRewardBasedVideo();

    void Start() override;

private:
    void OnInterstitialOpening(InterstitialAd& ad);
    void OnInterstitialClosed(InterstitialAd& ad);
};

}  // namespace prism
