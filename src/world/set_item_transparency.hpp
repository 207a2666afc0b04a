#pragma once
// Fades every renderer on an object and below it (inactive ones included) to
// a given transparency, each through its own material instance so that
// objects sharing a material keep theirs. A new fade replaces the running one.
#include <vector>

#include "platform/anim/tween.hpp"
#include "platform/core/component.hpp"

namespace prism {

class MeshRenderer;

class SetItemTransparency : public Component {
public:
    // Kills the running fade without completing it and starts a new one to
    // alpha `value` over `duration` seconds. Returns the tween of the last
    // renderer, or an inactive handle when there is no renderer.
    Tween DoTransparency(float value, float duration);

private:
    std::vector<Tween> tweeners;
    std::vector<MeshRenderer*> renderers;
};

}  // namespace prism
