#pragma once
// The one shared ad component. The ad networks' adapters, the interstitial
// and video hub and the cross-promotion ads live on its object; screens reach
// them through the AdManagerExtension… operations. The first instance
// survives scene loads; a later one removes its object.
//
// It owns the ads-suppressed flag, kept in the store under "IsNoAdVersion"
// (a plain key): missing reads as 0, any non-zero value suppresses ads.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AdManager : public Component {
public:
    static constexpr const char* IS_NO_AD_VERSION_KEY = "IsNoAdVersion";

    // The live manager, or null.
    static AdManager* Instance() { return instance.Get(); }

    static bool IsNoAdVersion();
    // Stores 1 or 0.
    static void SetIsNoAdVersion(bool value);

    // The component of type T on the live manager's object; null without a manager.
    template <class T>
    static T* GetAdComponent() {
        return GetAdComponent<T>(Instance());
    }
    // The same on a given manager's object; null for a null manager.
    template <class T>
    static T* GetAdComponent(const AdManager* manager) {
        return manager ? manager->gameObject().GetComponent<T>() : nullptr;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<AdManager> instance;
};

}  // namespace prism
