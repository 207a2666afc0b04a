#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle, 0..1 on each axis) pick a
// reference area in the parent: a point when anchorMin == anchorMax, a band or
// an area when they differ (the rectangle then stretches with the parent).
// The size is the reference area's size plus `sizeDelta`; the pivot (fractions
// of the own rectangle) sits at the pivot-weighted point of the reference area
// plus `anchoredPosition`. All of this is in canvas units.
//
// The pivot's position is the object's Transform localPosition (x, y): the
// layout writes it, and a change made to the transform directly (a tween, a
// template placed at a world position) is taken back as a new
// anchoredPosition at the next layout. So the world position of a UI object
// is its pivot on screen, in pixels (see Canvas).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/placement_memo.hpp"
#include "platform/ui/rect.hpp"

namespace prism {

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Gives the rectangle this size along one axis, keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space (the pivot at the origin), in canvas units.
    Rect rect() const;
    // The rectangle on screen, in pixels from the bottom-left corner (the
    // enclosing box if the object is rotated). Lays out the object and its
    // parents first.
    Rect screenRect();
    // The same from the transforms as they are, without laying anything out.
    Rect LaidOutScreenRect() const;

    // The layout step for this object: takes back a direct transform change,
    // then writes the pivot position into the transform.
    void Sync();
    // The same when the parent's rectangle is already known (a pass from the
    // top down); returns this object's rectangle, as rect() would.
    Rect SyncIn(const Rect& parentRect);
    // LaidOutScreenRect() for an object whose rectangle is `own`; kept from
    // the last call while `own` and the placement of the object and those
    // above it are the same.
    Rect ScreenRectOf(const Rect& own) const;

    void OnEnable() override;

private:
    Rect ParentRect() const;
    // The rectangle within a parent rectangle, for an object that is not a root canvas.
    Rect RectIn(const Rect& parent) const;
    void PlaceIn(const Rect& parent);
    Vec2 AnchorReference(const Rect& parent) const;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    // The transform position the layout wrote last; anything else was moved from outside.
    Vec2 applied_{};
    mutable PlacementMemo screenPlacement_;
    mutable Rect screenOwn_;
    mutable Rect screenRect_;
};

// A new object with a RectTransform under `parent`.
GameObject& CreateUIObject(std::string name, GameObject* parent);

}  // namespace prism
