#pragma once
// A horizontal bar with a value between `minValue()` and `maxValue()`; the
// value is always capped to that range (also when the range changes). The
// fill rectangle's right anchor and the handle's anchors follow the value, so
// the renderer draws the bar from the rectangles alone. A pointer sets the
// value by its position along the slider's rectangle.
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"

namespace prism {

class Slider : public Selectable {
public:
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised with the new value whenever the value changes.
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    void SetNormalizedValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(Vec2 position) override;
    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 position, Vec2 delta) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 position);
    void UpdateVisuals();
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace prism
