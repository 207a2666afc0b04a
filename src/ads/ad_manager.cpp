#include "ads/ad_manager.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

void AdManager::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace prism
