#pragma once
// Watches the player of its object for the finish of a checkpoint level: the
// first physical contact with a solid collider whose object's parent is
// tagged "CheckPoint". It switches that collider off, so the finish fires
// once however long the player stays against it, logs "CheckPoint!!!" and
// raises onCheckPoint.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace prism {

class CheckPointCollisionProcessor : public Component {
public:
    // (sender)
    using OnCheckPoint = Event<CheckPointCollisionProcessor&>;

    static constexpr const char* CHECK_POINT_TAG = "CheckPoint";
    static constexpr const char* CHECK_POINT_LOG = "CheckPoint!!!";

    OnCheckPoint onCheckPoint;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace prism
