#pragma once
// Screenshots of the game: a copy of the screen, and the screen saved as a
// PNG file in the application's data folder.
#include <string>

#include "platform/render/bitmap.hpp"

namespace prism {

class ImageUtil {
public:
    // RGB, the screen's width and height.
    static Bitmap CreateScreenshotTexture2D();
    // "file://…/<yyyy-MM-dd-HHmmss of local time>.png"; empty when the file
    // could not be written (logged).
    static std::string CreateScreenShot();
};

}  // namespace prism
