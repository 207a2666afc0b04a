/*
 * Turns the reward flag into a placement name and shows that placement only once the SDK reports
 * it ready, so after a false result options has not been used.
 */
#include "ads/video_ads_script.hpp"

namespace prism {

void VideoAdsScript::Start() { Advertisement::Initialize(androidGameId, false); }

bool VideoAdsScript::PlayVideoAd(bool reward, const ShowOptions& options) {
    const std::string placement = reward ? REWARDED_VIDEO_PLACEMENT : VIDEO_PLACEMENT;
    if (!Advertisement::IsReady(placement)) return false;
    Advertisement::Show(placement, options);
    return true;
}

}  // namespace prism
