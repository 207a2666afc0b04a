/*
 * Builds the SDK's ad objects from the configured placements, loads them and shows them on demand.
 * Every load uses the same kind of request, and a show succeeds only when an earlier load has
 * finished. The interstitial's opening and closing are passed on as this component's own events.
 * The time of the last interstitial is shared by all instances.
 */
#include "ads/ad_mob_script.hpp"

#include <exception>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/services/mobile_ads.hpp"

namespace prism {
namespace {

// An error thrown by a subscriber is logged and goes no further.
void RaiseGuarded(Event<>& event, const char* name) {
    try {
        event.Raise();
    } catch (const std::exception& e) {
        Log::Exception(std::string("AdMobScript: a subscriber of ") + name + " failed: " + e.what());
    }
}

}  // namespace

void AdMobScript::Start() {
    // Must come first: Init and both requests read admobConfig.
    admobConfig = androidConfig;
    Init();
    if (requestVideoAd) RequestRewardBasedVideo();
    if (requesetInterstitialAd) RequestInterstitial();
}

void AdMobScript::Init() {
    MobileAds::Initialize(admobConfig.appId);
    lastPresentInterstitial = 0;
}

AdRequest AdMobScript::CreateAdRequest() const {
    return AdRequest::Builder()
        .AddTestDevice(AdRequest::TEST_DEVICE_SIMULATOR)
        .AddKeyword(TEST_KEYWORD)
        .SetGender(AdRequest::Gender::Unknown)
        .Build();
}

void AdMobScript::RequestBanner(AdSize size, AdPosition position) {
    // Destroys the old banner before the new one is built; the assignment alone would keep both
    // alive during construction.
    bannerView.reset();
    bannerView = std::make_unique<BannerView>(admobConfig.bannerAdPlacement, size, position);
    bannerView->LoadAd(CreateAdRequest());
}

void AdMobScript::RequestInterstitial() {
    interstitial.reset();
    interstitial = std::make_unique<InterstitialAd>(admobConfig.interstitialPlacement);
    // Each request makes a new object, so the handlers are added anew, and before LoadAd so that
    // no signal is missed.
    interstitial->OnAdClosed.Add(this, &AdMobScript::OnInterstitialClosed);
    interstitial->OnAdOpening.Add(this, &AdMobScript::OnInterstitialOpening);
    interstitial->LoadAd(CreateAdRequest());
}

void AdMobScript::RequestRewardBasedVideo() {
    rewardBasedVideo().LoadAd(CreateAdRequest(), admobConfig.rewardVideoAdPlacement);
}

void AdMobScript::RequestNativeExpressAdView() {
    nativeExpressAdView.reset();
    nativeExpressAdView =
        std::make_unique<NativeExpressAdView>(admobConfig.expressNativeAdPlacement, NATIVE_EXPRESS_SIZE, AdPosition::Top);
    nativeExpressAdView->LoadAd(CreateAdRequest());
}

bool AdMobScript::ShowInterstitial() {
    const int64_t now = Clock::UtcNowTicks();
    // With a delay of 30, a show at second 100 blocks calls until second 130, which passes. The
    // cast keeps the multiplication in 64 bits.
    if (now < lastPresentInterstitial + int64_t(presentInterstitialDelaySec) * Clock::TICKS_PER_SECOND) return false;
    if (!interstitial || !interstitial->IsLoaded()) return false;
    interstitial->Show();
    // Set only after a real show, so a refused call does not lengthen the wait.
    lastPresentInterstitial = now;
    return true;
}

bool AdMobScript::ShowRewardBasedVideo() {
    if (!rewardBasedVideo().IsLoaded()) {
        Log::Info("Reward based video ad is not ready yet");
        return false;
    }
    rewardBasedVideo().Show();
    return true;
}

void AdMobScript::OnInterstitialOpening(InterstitialAd&) {
    RaiseGuarded(onAdmobInterstitialWillShow, "onAdmobInterstitialWillShow");
}

void AdMobScript::OnInterstitialClosed(InterstitialAd&) {
    RaiseGuarded(onAdmobInterstitialClosed, "onAdmobInterstitialClosed");
}

}  // namespace prism
