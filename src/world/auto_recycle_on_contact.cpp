/*
 * Compares what its object hits with a list of tags and deactivates the object on a match.
 */
#include "world/auto_recycle_on_contact.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"

namespace prism {

void AutoRecycleOnContact::OnCollisionEnter(const Collision& collision) {
    for (const std::string& tag : collisonTags) {
        if (collision.CompareTag(tag)) {
            gameObject().SetActive(false);
            // One match is enough; further tags change nothing.
            return;
        }
    }
}

}  // namespace prism
