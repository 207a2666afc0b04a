/*
 * Lays out UI rectangles. The parent's rectangle and the anchors give a reference point, PlaceIn
 * writes that point plus the anchored position into the transform, and ScreenRectOf maps the own
 * rectangle through the transform to pixels. Sync looks the parent's rectangle up, while SyncIn is
 * handed it by a top-down walk. A root canvas skips this placement and drives its transform
 * itself.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace prism {
namespace {
Canvas* OwnRootCanvas(const GameObject& o) {
    auto* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// Lays out `o`'s parents from the top down, then `o`.
void SyncUpwards(GameObject& o) {
    // Parents go first, because the screen position of a child depends on all the transforms above
    // it.
    if (GameObject* p = o.parent()) SyncUpwards(*p);
    if (auto* rt = o.GetComponent<RectTransform>())
        rt->Sync();
    else if (Canvas* c = OwnRootCanvas(o))
        c->DriveTransform();
}
}  // namespace

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject().parent();
    if (!p) return {};
    if (auto* prt = p->GetComponent<RectTransform>()) return prt->rect();
    if (Canvas* c = OwnRootCanvas(*p)) return c->localRect();
    // A plain object in between has no area: children anchor to its origin.
    return {};
}

Rect RectTransform::rect() const {
    if (Canvas* c = OwnRootCanvas(gameObject())) return c->localRect();
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 area = Mul(parent.size(), anchorMax_ - anchorMin_);
    // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; pivot 0.5
    // then puts the left edge at -90.
    Vec2 size = area + sizeDelta_;
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    Vec2 lo = parent.min() + Mul(parent.size(), anchorMin_);
    Vec2 hi = parent.min() + Mul(parent.size(), anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::Sync() {
    if (Canvas* c = OwnRootCanvas(gameObject())) {
        c->DriveTransform();
        return;
    }
    PlaceIn(ParentRect());
}

Rect RectTransform::SyncIn(const Rect& parentRect) {
    if (Canvas* c = OwnRootCanvas(gameObject())) {
        c->DriveTransform();
        return c->localRect();
    }
    PlaceIn(parentRect);
    return RectIn(parentRect);
}

void RectTransform::PlaceIn(const Rect& parent) {
    Vec2 ref = AnchorReference(parent);
    Vec3& local = transform().localPosition;
    // A difference from the last written position means a move from outside. With the reference at
    // 100 and 110 written, a tween to 130 makes the anchored position 30 instead of being
    // overwritten.
    if (local.x != applied_.x || local.y != applied_.y) anchoredPosition_ = Vec2{local.x, local.y} - ref;
    applied_ = ref + anchoredPosition_;
    local.x = applied_.x;
    local.y = applied_.y;
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Takes back a pending direct move against the old anchors; after the change it would be
    // measured from the wrong reference point.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // Needs no layout beforehand, since the reference point does not depend on sizeDelta.
    sizeDelta_ = v;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Without this first pass, a pending direct move would be taken back by the second one and
    // replace `v`.
    Sync();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    Sync();
}

Rect RectTransform::screenRect() {
    SyncUpwards(gameObject());
    return LaidOutScreenRect();
}

Rect RectTransform::LaidOutScreenRect() const { return ScreenRectOf(rect()); }

Rect RectTransform::ScreenRectOf(const Rect& r) const {
    // Called on its own line so that the && below cannot skip it when the placement has changed.
    const bool sameRect = KeepIfSame(screenOwn_, r);
    if (screenPlacement_.Unchanged(transform()) && sameRect) return screenRect_;
    const Transform& t = transform();
    Vec3 corners[4] = {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0}),
                       t.TransformPoint({r.xMin(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMax(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    screenRect_ = Rect::MinMax(x0, y0, x1, y1);
    return screenRect_;
}

void RectTransform::OnEnable() { SyncUpwards(gameObject()); }

GameObject& CreateUIObject(std::string name, GameObject* parent) {
    GameObject& o = GameObject::Create(std::move(name), parent);
    o.AddComponent<RectTransform>();
    return o;
}

}  // namespace prism
