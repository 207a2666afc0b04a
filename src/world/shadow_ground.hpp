#pragma once
// The boxes of the ground colliders, gathered once per frame for every blob
// shadow. Each shadow looks for the ground right below its caster; nothing
// moves the road or adds to it while the late updates run, so one pass over
// the physics world's colliders serves every shadow of the frame.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/bounds.hpp"

namespace prism {

class ShadowGround : public EngineSystem {
public:
    // The running engine's, created on first use.
    static ShadowGround& Current();

    // This frame's ground boxes, in the order of the physics world's colliders.
    const std::vector<Bounds>& Boxes();

    void EndFrame() override { gathered_ = false; }

private:
    std::vector<Bounds> boxes_;
    bool gathered_ = false;
};

}  // namespace prism
