#pragma once
// The interstitial and video hub, reached through the ad manager.
namespace prism {

class AdManager;
class InsertTypeAdHub;

class AdManagerExtensionInsertTypeAdHub {
public:
    static InsertTypeAdHub* GetInsertTypeAdHub(AdManager* admanager);
};

}  // namespace prism
