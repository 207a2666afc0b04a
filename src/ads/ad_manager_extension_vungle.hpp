#pragma once
// The second ad network's operations, reached through the ad manager.
#include <string>

namespace prism {

class AdManager;
class VungleScript;

class AdManagerExtensionVungle {
public:
    static VungleScript* GetVungle(AdManager* admanager);
    // False when cancel is asked and ads are suppressed, or without an
    // adapter; otherwise the adapter's PlayAd(placement).
    static bool ShowVungleVideoAd(AdManager* admanager, const std::string& placement = "",
                                  bool cancelIfIsNoAdVersion = true);
};

}  // namespace prism
