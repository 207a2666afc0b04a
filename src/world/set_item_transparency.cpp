/*
 * Runs one colour tween per renderer and rebuilds both lists on every call.
 */
#include "world/set_item_transparency.hpp"

#include "platform/anim/tweens.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace prism {

Tween SetItemTransparency::DoTransparency(float value, float duration) {
    // A tween left running would go on writing the same material colours as the new one.
    for (Tween& tween : tweeners) tween.Kill();
    tweeners.clear();
    renderers.clear();
    gameObject().GetComponentsInChildren(renderers, true);
    Tween last;
    for (MeshRenderer* renderer : renderers) {
        // The target keeps the current red, green and blue, so only alpha changes.
        Color to = renderer->material().color();
        to.a = value;
        last = TweenColor(
            *renderer, [renderer] { return renderer->material().color(); },
            [renderer](Color c) { renderer->material().SetColor(c); }, to, duration);
        tweeners.push_back(last);
    }
    return last;
}

}  // namespace prism
