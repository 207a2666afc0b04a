#pragma once
// The banner, interstitial and rewarded-video SDK's entry point, here served
// by the "AdMob" test network (see TestAds).
#include <string>

namespace prism {

class TestAdNetwork;

class MobileAds {
public:
    static void Initialize(const std::string& appId);
    static TestAdNetwork& Network();
};

}  // namespace prism
