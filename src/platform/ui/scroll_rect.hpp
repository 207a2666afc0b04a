#pragma once
// A vertical scroll view: `content` (a child of `viewport`, anchored and
// pivoted at the viewport's top edge) slides up and down inside `viewport`
// (the scroll view's own rectangle when unset; give it a RectMask to clip).
// The scroll position is `verticalNormalizedPosition()`: 1 shows the top of
// the content, 0 its bottom. Content no taller than the viewport stays at the
// top. A dragging pointer moves the content with it.
#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"

namespace prism {

class ScrollRect : public Selectable {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;

    // Heights in canvas units.
    float contentHeight() const;
    float viewportHeight() const;
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by `amount` canvas units (down when negative), within its range.
    void ScrollBy(float amount);

    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 position, Vec2 delta) override;

private:
    float ScrollRange() const;
    void SetOffset(float offset);
    float Offset() const;
};

}  // namespace prism
