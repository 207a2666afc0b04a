/*
 * Finds the third network's adapter through the ad manager and hands it a show request, once the
 * ads-suppressed check has let it pass.
 */
#include "ads/ad_manager_extension_video_ads.hpp"

#include "ads/ad_manager.hpp"
#include "ads/video_ads_script.hpp"

namespace prism {

VideoAdsScript* AdManagerExtensionVideoAds::GetVideoAds(AdManager* admanager) {
    return AdManager::GetAdComponent<VideoAdsScript>(admanager);
}

bool AdManagerExtensionVideoAds::ShowVideoAd(AdManager* admanager, bool reward, const ShowOptions& options,
                                             bool cancelIfIsNoAdVersion) {
    if (cancelIfIsNoAdVersion && AdManager::IsNoAdVersion()) return false;
    VideoAdsScript* videoAds = GetVideoAds(admanager);
    // A missing adapter ends the expression at false before anything is called.
    return videoAds && videoAds->PlayVideoAd(reward, options);
}

}  // namespace prism
