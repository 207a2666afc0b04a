#include "platform/anim/animator_system.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/core/time.hpp"

namespace prism {

AnimatorSystem& AnimatorSystem::Current() { return Engine::Current().GetOrAddSystem<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Stepping only writes transforms and colours, so the list cannot change meanwhile.
    for (Animator* a : animators_) a->Step(a->useUnscaledTime ? unscaled : scaled);
}

}  // namespace prism
