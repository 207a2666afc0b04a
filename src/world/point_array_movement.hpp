#pragma once
// An object that loops through a list of local positions, one tween per leg,
// a whole loop taking `duration` seconds.
#include <vector>

#include "platform/anim/tween.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class PointArrayMovement : public Component {
public:
    std::vector<Vec3> points;
    // Seconds for one whole loop.
    float duration = 1;
    // Jump to the first point before moving on to the second; otherwise the
    // first leg goes to the first point.
    bool resetPositionOnStart = true;

    void Update() override;
    void OnDestroy() override;

private:
    // The point being moved to, wrapped into the list as each leg starts; -1
    // before the first move.
    int index = -1;
    bool moving = false;
    // The running leg; its completion calls back into this component.
    Tween leg;
};

}  // namespace prism
