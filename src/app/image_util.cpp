/*
 * Passes screen capture and saving on to Screenshot, and turns the saved path into a URI unless it
 * is empty.
 */
#include "app/image_util.hpp"

#include "platform/services/screenshot.hpp"

namespace prism {

Bitmap ImageUtil::CreateScreenshotTexture2D() { return Screenshot::Capture(); }

std::string ImageUtil::CreateScreenShot() {
    const std::string path = Screenshot::SaveToDataFolder(CreateScreenshotTexture2D());
    return path.empty() ? "" : Screenshot::FileUri(path);
}

}  // namespace prism
