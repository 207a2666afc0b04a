#pragma once
// Returns its object to its pool (by deactivating it) once the object has
// fallen behind a target, usually the player, by more than a set distance on
// any of the axes it watches.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class AutoRecycleBehindTarget : public Component {
public:
    bool x = false;
    bool y = false;
    bool z = true;
    // Per axis, how far behind the target the object may fall.
    Vec3 behindDistance = Vec3::zero();
    // The target, whose transform is compared; nothing is recycled while null.
    Ref<GameObject> theObject;

    void Update() override;

private:
    // Whether `position` lies strictly further behind `target` than
    // behindDistance on a watched axis.
    bool IsBehind(Vec3 position, Vec3 target) const;
};

}  // namespace prism
