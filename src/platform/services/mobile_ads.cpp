/*
 * Forwards both calls to the AdMob test network, looked up afresh on each call.
 */
#include "platform/services/mobile_ads.hpp"

#include "platform/services/test_ads.hpp"

namespace prism {

void MobileAds::Initialize(const std::string& appId) { Network().Initialise(appId); }

TestAdNetwork& MobileAds::Network() { return TestAds::Network(TestAds::NetworkId::AdMob); }

}  // namespace prism
