#pragma once
// The third ad network's operations, reached through the ad manager.
#include "platform/services/advertisement.hpp"

namespace prism {

class AdManager;
class VideoAdsScript;

class AdManagerExtensionVideoAds {
public:
    static VideoAdsScript* GetVideoAds(AdManager* admanager);
    // False when cancel is asked and ads are suppressed, or without an
    // adapter; otherwise the adapter's PlayVideoAd(reward, options).
    static bool ShowVideoAd(AdManager* admanager, bool reward, const ShowOptions& options,
                            bool cancelIfIsNoAdVersion = true);
};

}  // namespace prism
