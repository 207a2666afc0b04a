#pragma once
// The game's own cross-promotion ads, reached through the ad manager.
namespace prism {

class AdManager;
class LocalAd;

class AdManagerExtensionLocalAd {
public:
    static LocalAd* GetLocalAd(AdManager* admanager);
    // LocalAd::PlayAd(cancelIfIsNoAdVersion); false without a LocalAd.
    static bool ShowLocalAd(AdManager* admanager, bool cancelIfIsNoAdVersion = true);
};

}  // namespace prism
