#pragma once
// The first ad network's app id and ad unit ids for one platform.
#include <string>

namespace prism {

struct AdmobConfig {
    std::string appId;
    std::string interstitialPlacement;
    std::string bannerAdPlacement;
    std::string rewardVideoAdPlacement;
    std::string expressNativeAdPlacement;

    template <class V>
    void Members(V& v) {
        v("appId", appId);
        v("interstitialPlacement", interstitialPlacement);
        v("bannerAdPlacement", bannerAdPlacement);
        v("rewardVideoAdPlacement", rewardVideoAdPlacement);
        v("expressNativeAdPlacement", expressNativeAdPlacement);
    }
};

}  // namespace prism
