/*
 * Each frame deactivates its object if it lags too far behind the target.
 */
#include "world/auto_recycle_behind_target.hpp"

namespace prism {

bool AutoRecycleBehindTarget::IsBehind(Vec3 position, Vec3 target) const {
    // With behindDistance.z 5 and a target at z 20, z 14 is behind but 15 is not.
    return (x && position.x < target.x - behindDistance.x) || (y && position.y < target.y - behindDistance.y) ||
           (z && position.z < target.z - behindDistance.z);
}

void AutoRecycleBehindTarget::Update() {
    GameObject* target = theObject.Get();
    if (!target) return;
    if (IsBehind(transform().position(), target->transform().position())) gameObject().SetActive(false);
}

}  // namespace prism
