/*
 * Registers the first hub to wake as the shared instance and clears it when that hub is destroyed.
 */
#include "app/singleton_hub.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

void SingletonHub::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void SingletonHub::OnDestroy() {
    // A duplicate being destroyed must not unregister the hub in use.
    if (instance == this) instance.Reset();
}

}  // namespace prism
