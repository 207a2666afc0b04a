#pragma once
// An object that spins about its own axes at a constant rate.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class Rotator : public Component {
public:
    // Degrees per second about each axis.
    Vec3 rotation = Vec3::zero();
    float speed = 1;

    void Update() override;
};

}  // namespace prism
