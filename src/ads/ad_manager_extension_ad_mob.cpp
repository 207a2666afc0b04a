#include "ads/ad_manager_extension_ad_mob.hpp"

namespace prism {

void AdManagerExtensionAdMob::CloseAdmobBanner(AdManager* admanager) {
    // No banner adapter hangs off the manager yet, so with or without a
    // manager there is never a banner to close.
}

}  // namespace prism
