/*
 * Switches on each listed object that is present when the component wakes.
 */
#include "world/auto_active_on_create.hpp"

namespace prism {

void AutoActiveOnCreate::Awake() {
    for (const Ref<GameObject>& object : objectsToActivate)
        if (GameObject* o = object.Get()) o->SetActive(true);
}

}  // namespace prism
