/*
 * Finds the second network's adapter through the ad manager and passes it a placement to play,
 * unless ads are suppressed and the caller minds.
 */
#include "ads/ad_manager_extension_vungle.hpp"

#include "ads/ad_manager.hpp"
#include "ads/vungle_script.hpp"

namespace prism {

VungleScript* AdManagerExtensionVungle::GetVungle(AdManager* admanager) {
    return AdManager::GetAdComponent<VungleScript>(admanager);
}

bool AdManagerExtensionVungle::ShowVungleVideoAd(AdManager* admanager, const std::string& placement,
                                                 bool cancelIfIsNoAdVersion) {
    if (cancelIfIsNoAdVersion && AdManager::IsNoAdVersion()) return false;
    VungleScript* vungle = GetVungle(admanager);
    // Without an adapter the result is false and PlayAd is not reached.
    return vungle && vungle->PlayAd(placement);
}

}  // namespace prism
