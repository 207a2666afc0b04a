#include "platform/ui/graphic_draw_list.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {

void GraphicDrawList::Rebuild() {
    items_.clear();
    Canvas::GetRootCanvasesInOrder(canvases_);
    for (Canvas* c : canvases_) {
        c->DriveTransform();
        const Transform* above = c->transform().parent();
        Walk(c->gameObject(), *c, Rect{}, false, c->localRect(), above ? above->lossyScale().y : 1.0f);
    }
}

void GraphicDrawList::Walk(GameObject& object, Canvas& canvas, const Rect& clip, bool clipped,
                           const Rect& parentRect, float parentScale) {
    // Destroyed at the end of this frame: already gone for pointers and drawing.
    if (object.IsDestroying()) return;
    auto* rt = object.GetComponent<RectTransform>();
    Rect screen;
    // A plain object in between has no area: children anchor to its origin;
    // below a root canvas without a rectangle of its own they fill the canvas.
    Rect own = &object == &canvas.gameObject() ? canvas.localRect() : Rect{};
    if (rt) {
        own = rt->SyncIn(parentRect);
        screen = rt->ScreenRectOf(own);
    }
    // Carried down the walk: the same product the transform would work out from the root for each graphic.
    const float scale = parentScale * object.transform().localScale.y;
    graphics_.clear();
    object.GetComponents(graphics_);
    for (Graphic* g : graphics_) {
        if (!g->enabled() || !rt) continue;
        GraphicDrawItem item;
        item.graphic = g;
        item.image = g->AsImage();
        item.text = g->AsText();
        item.canvas = &canvas;
        item.screenRect = screen;
        item.clipRect = clip;
        item.clipped = clipped;
        item.color = g->color;
        item.scale = scale;
        item.order = int(items_.size());
        items_.push_back(item);
    }
    Rect childClip = clip;
    bool childClipped = clipped;
    if (rt && object.GetComponent<RectMask>()) {
        childClip = clipped ? Rect::Intersect(clip, screen) : screen;
        childClipped = true;
    }
    for (auto& child : object.children())
        if (child->activeSelf()) Walk(*child, canvas, childClip, childClipped, own, scale);
}

}  // namespace prism
