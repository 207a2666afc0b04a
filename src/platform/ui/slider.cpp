/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. Setters
 * and pointer input all go through Set, which limits the value, stores it, moves the visuals and
 * then notifies.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {

float Slider::normalizedValue() const {
    float range = max_ - min_;
    // Also works for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return range == 0 ? 0.0f : Clamp01((value_ - min_) / range);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Runs the old value through Set again, so listeners hear of it if the new limit moves it.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float v) { Set(LerpUnclamped(min_, max_, Clamp01(v)), true); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Error(Describe() + ": value is not a number; kept " + std::to_string(value_));
        return;
    }
    // A range given the wrong way round still caps the value between its ends.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value and anchors in place.
    if (changed && notify) Engine::Current().Guard(this, "onValueChanged", [this] { onValueChanged.Raise(value_); });
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (auto* fill = fillRect.Get()) fill->SetAnchors({0, 0}, {n, 1});
    if (auto* handle = handleRect.Get()) handle->SetAnchors({n, 0}, {n, 1});
}

void Slider::SetFromPointer(Vec2 position) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->screenRect();
    // A rectangle without width would make the division below meaningless, so the value stays.
    if (r.width <= 0) return;
    SetNormalizedValue((position.x - r.x) / r.width);
}

void Slider::OnPointerDown(Vec2 position) { SetFromPointer(position); }
void Slider::OnDrag(Vec2 position, Vec2 delta) { SetFromPointer(position); }

}  // namespace prism
