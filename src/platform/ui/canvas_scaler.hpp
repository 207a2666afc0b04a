#pragma once
// Scales a canvas with the screen: at the reference resolution one canvas unit
// is one pixel; on other screens the scale follows the screen's width, its
// height, or a blend of both chosen by `matchWidthOrHeight` (0 = width,
// 1 = height). The blend is taken in log space, so a screen twice as wide and
// half as high at weight 0.5 keeps scale 1.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;
    // The layout's design resolution; the game's screens are made for 1920x1080.
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    // Canvas units to pixels on a screen of this size. A non-positive
    // reference resolution or scale factor is a scene fault: it is logged
    // once and the scale is 1.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    mutable bool reportedFault_ = false;
};

}  // namespace prism
