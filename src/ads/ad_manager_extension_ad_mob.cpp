/*
 * Forwards banner, video and interstitial requests to the adapter on the manager's object, which
 * is looked up again on each call, so no adapter pointer is held here.
 */
#include "ads/ad_manager_extension_ad_mob.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_mob_script.hpp"

namespace prism {

AdMobScript* AdManagerExtensionAdMob::GetAdmob(AdManager* admanager) {
    return AdManager::GetAdComponent<AdMobScript>(admanager);
}

void AdManagerExtensionAdMob::ShowAdmobBanner(AdManager* admanager, AdPosition position) {
    ShowAdmobBanner(admanager, AdSize::SmartBanner(), position);
}

void AdManagerExtensionAdMob::ShowAdmobBanner(AdManager* admanager, AdSize size, AdPosition position) {
    if (AdManager::IsNoAdVersion()) return;
    if (AdMobScript* admob = GetAdmob(admanager)) admob->RequestBanner(size, position);
}

void AdManagerExtensionAdMob::CloseAdmobBanner(AdManager* admanager) {
    // Not gated by the ads-suppressed flag, so a banner already up can still be removed once ads
    // are suppressed.
    if (AdMobScript* admob = GetAdmob(admanager)) admob->bannerView.reset();
}

bool AdManagerExtensionAdMob::ShowAdmobRewardVideoAd(AdManager* admanager, bool cancelIfIsNoAdVersion) {
    if (cancelIfIsNoAdVersion && AdManager::IsNoAdVersion()) return false;
    AdMobScript* admob = GetAdmob(admanager);
    // True only if the adapter reports a show; a refusal by the flag and a missing adapter both
    // give the same false.
    return admob && admob->ShowRewardBasedVideo();
}

bool AdManagerExtensionAdMob::ShowAdmobInterstitialAd(AdManager* admanager, bool cancelIfIsNoAdVersion) {
    if (cancelIfIsNoAdVersion && AdManager::IsNoAdVersion()) return false;
    AdMobScript* admob = GetAdmob(admanager);
    return admob && admob->ShowInterstitial();
}

}  // namespace prism
