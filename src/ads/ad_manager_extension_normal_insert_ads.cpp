/*
 * Picks video or interstitial by a running counter, and falls back to the other kind when the
 * first does not show.
 */
#include "ads/ad_manager_extension_normal_insert_ads.hpp"

#include <stdexcept>
#include <string>

#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/insert_type_ad_hub.hpp"

namespace prism {

bool AdManagerExtensionNormalInsertAds::ShowNormalInsertAd(AdManager* admanager, int videoIndex,
                                                           int interstitialIndex) {
    if (videoIndex <= 0 || interstitialIndex <= 0)
        throw std::invalid_argument("ShowNormalInsertAd: videoIndex (" + std::to_string(videoIndex) +
                                    ") and interstitialIndex (" + std::to_string(interstitialIndex) +
                                    ") must be positive");
    if (!admanager) return false;
    auto video = [admanager] {
        InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(admanager);
        return hub && hub->PlayNormalAdVideo(true, true);
    };
    auto interstitial = [admanager] { return AdManagerExtensionAdMob::ShowAdmobInterstitialAd(admanager, true); };

    const int t = tryShowAdTimes;
    bool shown = false;
    // With videoIndex 3 and interstitialIndex 2, counts 3 and 6 try video first, 2 and 4
    // interstitial first, and 1 and 5 show nothing.
    if (t % videoIndex == 0) {
        shown = video() || interstitial();
    } else if (t % interstitialIndex == 0) {
        shown = interstitial() || video();
    } else {
        // A skipped turn must count too, or the counter would stay on this value and each later
        // call with the same indexes would skip.
        ++tryShowAdTimes;
        return false;
    }
    // After a failed show the counter stays, so the next call tries the same turn again.
    if (shown) ++tryShowAdTimes;
    return shown;
}

}  // namespace prism
