/*
 * Removes its own object, at once or after splashTime, depending on a static flag that the first
 * Awake sets.
 */
#include "app/producer_splash.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

void ProducerSplash::Awake() {
    if (splashShown) {
        Destroy(gameObject());
        return;
    }
    splashShown = true;
    Invoke("HideSplash", splashTime, [this] { Destroy(gameObject()); });
}

}  // namespace prism
