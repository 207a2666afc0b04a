#pragma once
// First-frame set-up of a world component that needs parts of the scene
// (the game controller, the player, sibling components). When a part is
// missing the set-up throws, the engine logs it once, and the component
// stays disabled instead of failing again every frame.
#include "platform/core/component.hpp"

namespace prism {

template <class F>
void SetUpOrDisable(Component& component, F&& setUp) {
    try {
        setUp();
    } catch (...) {
        component.SetEnabled(false);
        throw;
    }
}

}  // namespace prism
