/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so no pointer is kept here; a
 * nested canvas resolves to its root.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    auto* c = gameObject().GetComponentInParent<Canvas>(true);
    return c ? &c->rootCanvas() : nullptr;
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace prism
