#include "world/point_array_movement.hpp"

#include "platform/anim/tweens.hpp"
#include "platform/core/transform.hpp"

namespace prism {

void PointArrayMovement::Update() {
    if (moving || points.empty()) return;
    const int count = int(points.size());
    if (index == -1) {
        if (resetPositionOnStart) {
            transform().localPosition = points[0];
            index = 1 % count;
        } else {
            index = 0;
        }
    }
    // The list may have shrunk since the last leg ended.
    index %= count;
    moving = true;
    leg = TweenLocalPosition(transform(), points[std::size_t(index)], duration / float(count)).OnComplete([this] {
        moving = false;
        ++index;
    });
}

// The leg tweens the object, which may outlive this component.
void PointArrayMovement::OnDestroy() { leg.Kill(); }

}  // namespace prism
