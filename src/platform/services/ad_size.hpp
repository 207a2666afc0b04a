#pragma once
// Banner sizes and screen positions of the banner SDK. A smart banner spans
// the screen's width with a height that the SDK picks from the screen's
// height.
namespace prism {

struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;

    static constexpr AdSize Banner() { return {320, 50, false}; }
    static constexpr AdSize SmartBanner() { return {0, 0, true}; }
    // Pixels: 32 up to a 400-pixel screen, 50 up to 720, 90 above.
    static constexpr int SmartBannerHeight(int screenHeight) {
        return screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
    }
};

// Numbered 0 to 6 in this order, as the SDK numbers them.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace prism
