/*
 * Scrolls by moving the content's anchored y position, which is the only scroll state kept.
 * Dragging, stepping and the normalized position all end in SetOffset, which holds the offset
 * between 0 and ScrollRange().
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {

float ScrollRect::contentHeight() const {
    auto* c = content.Get();
    return c ? c->rect().height : 0.0f;
}

float ScrollRect::viewportHeight() const {
    if (auto* v = viewport.Get()) return v->rect().height;
    auto* own = rectTransform();
    return own ? own->rect().height : 0.0f;
}

float ScrollRect::ScrollRange() const { return std::max(0.0f, contentHeight() - viewportHeight()); }

// How far the content's top edge sits above the viewport's top edge.
float ScrollRect::Offset() const {
    auto* c = content.Get();
    return c ? c->anchoredPosition().y : 0.0f;
}

void ScrollRect::SetOffset(float offset) {
    auto* c = content.Get();
    if (!c) return;
    Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x, std::clamp(offset, 0.0f, ScrollRange())});
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = ScrollRange();
    // With nothing to scroll the range is 0, so this reports the top and avoids the division.
    return range <= 0 ? 1.0f : 1.0f - std::clamp(Offset() / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    // With content 300 high in a viewport of 100 the range is 200, and position 0.25 gives offset
    // 150.
    SetOffset((1.0f - Clamp01(position)) * ScrollRange());
}

void ScrollRect::ScrollBy(float amount) { SetOffset(Offset() + amount); }

void ScrollRect::OnDrag(Vec2 position, Vec2 delta) {
    auto* c = content.Get();
    if (!c) return;
    // Screen pixels to the content's canvas units.
    float scale = c->transform().lossyScale().y;
    // At a scale of 2, a drag of 30 pixels moves the content 15 units.
    if (scale > 0) ScrollBy(delta.y / scale);
}

}  // namespace prism
