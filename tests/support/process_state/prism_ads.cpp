// The ad code's process-wide counters and its ad events' listeners.
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/local_ad.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = 1;
    AdMobScript::lastPresentInterstitial = 0;
    LocalAd::onAdClosed.Clear();
    LocalAd::onAdReward.Clear();
    LocalAd::onAdPresented.Clear();
});
}  // namespace
}  // namespace prism::test
