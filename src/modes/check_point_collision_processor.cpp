/*
 * Filters an object's collisions down to those with a finish collider and announces each such
 * collider once.
 */
#include "modes/check_point_collision_processor.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

namespace prism {

void CheckPointCollisionProcessor::OnCollisionEnter(const Collision& collision) {
    const GameObject* parent = collision.gameObject.parent();
    if (!parent || !parent->CompareTag(CHECK_POINT_TAG) || !collision.collider.enabled()) return;
    // Switched off before the event is raised, so the enabled test above rejects any further
    // contact with it.
    collision.collider.SetEnabled(false);
    Log::Info(CHECK_POINT_LOG);
    if (onCheckPoint.HasSubscribers()) onCheckPoint.Raise(*this);
}

}  // namespace prism
