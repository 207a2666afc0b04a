#pragma once
// Global physics settings of the running engine's world.
#include "platform/core/math.hpp"

namespace prism {

class Physics {
public:
    static Vec3 gravity();
    static void SetGravity(Vec3 value);
};

}  // namespace prism
