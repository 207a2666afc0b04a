/*
 * Finds the cross-promotion component on the manager's object and asks it to play.
 */
#include "ads/ad_manager_extension_local_ad.hpp"

#include "ads/ad_manager.hpp"
#include "ads/local_ad.hpp"

namespace prism {

LocalAd* AdManagerExtensionLocalAd::GetLocalAd(AdManager* admanager) {
    return AdManager::GetAdComponent<LocalAd>(admanager);
}

bool AdManagerExtensionLocalAd::ShowLocalAd(AdManager* admanager, bool cancelIfIsNoAdVersion) {
    LocalAd* localAd = GetLocalAd(admanager);
    // The ads-suppressed flag is not tested here, only the caller's choice handed on.
    return localAd && localAd->PlayAd(cancelIfIsNoAdVersion);
}

}  // namespace prism
