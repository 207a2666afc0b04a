#pragma once
// Banner operations of the first ad network, reached through the ad manager.
namespace prism {

class AdManager;

class AdManagerExtensionAdMob {
public:
    // Removes the current banner, if there is one; a missing manager does nothing.
    static void CloseAdmobBanner(AdManager* admanager);
};

}  // namespace prism
