/*
 * Fetches the screen from the active renderer. Saving to a file goes through the bitmap call, so
 * it too throws std::logic_error when there is no renderer.
 */
#include "platform/render/screen_capture.hpp"

#include <stdexcept>

#include "platform/render/png.hpp"
#include "platform/render/render_system.hpp"

namespace prism {

Bitmap ScreenCapture::CaptureScreenshotAsBitmap() {
    RenderSystem* renderer = RenderSystem::Active();
    if (!renderer) throw std::logic_error("cannot capture the screen: no renderer is running");
    return renderer->ReadScreen();
}

void ScreenCapture::CaptureScreenshot(const std::string& path) { Png::WriteFile(CaptureScreenshotAsBitmap(), path); }

}  // namespace prism
