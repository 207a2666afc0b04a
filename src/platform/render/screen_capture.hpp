#pragma once
// Screenshots of what the running renderer last drew.
#include <string>

#include "platform/render/bitmap.hpp"

namespace prism {

class ScreenCapture {
public:
    // The screen as an RGB image of the screen's size, rows from the top.
    // Throws std::logic_error when no renderer is running.
    static Bitmap CaptureScreenshotAsBitmap();
    // The screen as a PNG file; throws std::runtime_error when it cannot be written.
    static void CaptureScreenshot(const std::string& path);
};

}  // namespace prism
