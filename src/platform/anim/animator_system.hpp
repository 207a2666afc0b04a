#pragma once
// Steps the enabled animators of the engine once per frame, after the
// frame's updates (with the tweens, before LateUpdate and rendering).
#include <vector>

#include "platform/core/engine.hpp"

namespace prism {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    // The running engine's animator system (added to it when missing).
    static AnimatorSystem& Current();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void AfterUpdate() override;

private:
    std::vector<Animator*> animators_;
};

}  // namespace prism
