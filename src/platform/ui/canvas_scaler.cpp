/*
 * Turns a screen size into a canvas scale: the fixed factor, or a blend of the width and height
 * ratios, with 1 as the fallback.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <cmath>

#include "platform/core/log.hpp"

namespace prism {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    auto fault = [this](const char* what) {
        if (!reportedFault_) Log::Error(Describe() + ": " + what + "; using scale 1");
        reportedFault_ = true;
        return 1.0f;
    };
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : fault("scale factor must be positive");
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return fault("reference resolution must be positive");
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    // For 3840x1080 against 1920x1080 the logs are 1 and 0; weight 0.5 blends them to 0.5, a scale
    // of about 1.41.
    float weighted = LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight));
    return std::exp2(weighted);
}

}  // namespace prism
