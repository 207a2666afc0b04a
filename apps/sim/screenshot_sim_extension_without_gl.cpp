// The screenshot extension of a build without the GL backend: nothing can
// be drawn, so a run asked for a picture fails before it starts instead of
// reporting a run without one.
#include <memory>
#include <stdexcept>

#include "screenshot_sim_extension.hpp"

namespace prism {
namespace {

class ScreenshotSimExtensionWithoutGl final : public SimExtension {
public:
    void CheckOptions(const SimOptions& options) override {
        if (options.screenshot)
            throw std::runtime_error(
                "--screenshot needs OpenGL, and this prismrun-sim was built without it (PRISM_WITH_GL=OFF, or no "
                "OpenGL, EGL or SDL2 development files)");
    }
};

}  // namespace

std::unique_ptr<SimExtension> MakeScreenshotSimExtension() {
    return std::make_unique<ScreenshotSimExtensionWithoutGl>();
}

}  // namespace prism
