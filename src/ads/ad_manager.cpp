/*
 * Keeps one ad component alive across scene loads and reads and writes the stored flag that
 * suppresses ads.
 */
#include "ads/ad_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

bool AdManager::IsNoAdVersion() { return Prefs::GetInt(IS_NO_AD_VERSION_KEY, 0) != 0; }

void AdManager::SetIsNoAdVersion(bool value) {
    if (!Prefs::SetInt(IS_NO_AD_VERSION_KEY, value ? 1 : 0))
        Log::Error("AdManager: the ads-suppressed flag could not be stored");
}

void AdManager::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends here and must not clear the survivor's reference.
    if (instance == this) instance.Reset();
}

}  // namespace prism
