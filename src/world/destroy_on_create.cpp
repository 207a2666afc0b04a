/*
 * Requests the destruction of its own object when it wakes.
 */
#include "world/destroy_on_create.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

void DestroyOnCreate::Awake() { Destroy(gameObject()); }

}  // namespace prism
