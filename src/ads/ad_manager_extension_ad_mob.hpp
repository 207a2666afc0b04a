#pragma once
// The first ad network's operations, reached through the ad manager. A null
// manager or a missing adapter shows nothing (false). Banners never appear
// while ads are suppressed; the other shows are refused then unless the
// caller passes false for cancelIfIsNoAdVersion.
#include "platform/services/ad_size.hpp"

namespace prism {

class AdManager;
class AdMobScript;

class AdManagerExtensionAdMob {
public:
    static AdMobScript* GetAdmob(AdManager* admanager);
    // A smart banner.
    static void ShowAdmobBanner(AdManager* admanager, AdPosition position = AdPosition::Bottom);
    // A new banner replaces the current one.
    static void ShowAdmobBanner(AdManager* admanager, AdSize size, AdPosition position = AdPosition::Bottom);
    // Removes the current banner, if there is one.
    static void CloseAdmobBanner(AdManager* admanager);
    static bool ShowAdmobRewardVideoAd(AdManager* admanager, bool cancelIfIsNoAdVersion = true);
    static bool ShowAdmobInterstitialAd(AdManager* admanager, bool cancelIfIsNoAdVersion = true);
};

}  // namespace prism
