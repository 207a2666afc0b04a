#pragma once
// The shared ad object: the ad manager with the three network adapters, the
// interstitial and video hub and the cross-promotion ads, configured from
// content/ads/ads.json and content/ads/local_ads.json.
#include "platform/core/game_object.hpp"

namespace prism {

inline constexpr const char* ADS_CONFIG = "ads/ads.json";
inline constexpr const char* LOCAL_ADS_CONFIG = "ads/local_ads.json";

TemplateRef AdManagerTemplate();

}  // namespace prism
