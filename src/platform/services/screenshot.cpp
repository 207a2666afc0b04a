/*
 * Takes the renderer's picture of the screen and writes it as a PNG file, with failures logged and
 * turned into a blank image or an empty path.
 */
#include "platform/services/screenshot.hpp"

#include <exception>
#include <filesystem>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/png.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/date_time_text.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

Bitmap Screenshot::Capture() {
    if (RenderSystem* renderer = RenderSystem::Active()) return renderer->ReadScreen();
    Log::Warning("Screenshot: no renderer is running; the screenshot is blank");
    return Bitmap(Screen::width(), Screen::height(), 3);
}

std::string Screenshot::SaveToDataFolder(const Bitmap& image) {
    const std::filesystem::path& folder = Prefs::DataFolder();
    if (folder.empty()) {
        Log::Error("Screenshot: there is no data folder to save the screenshot in");
        return "";
    }
    const std::filesystem::path file = folder / (DateTimeText::FileStamp(Clock::LocalNowTicks()) + ".png");
    // A failed write arrives as an exception and leaves as an empty path, so callers such as
    // ShareSheet have one thing to test.
    try {
        Png::WriteFile(image, file.string());
    } catch (const std::exception& e) {
        Log::Error(std::string("Screenshot: ") + e.what());
        return "";
    }
    return file.string();
}

std::string Screenshot::FileUri(const std::string& path) {
    // A relative path is resolved against the working directory, and generic_string gives forward
    // slashes on every platform.
    return "file://" + std::filesystem::absolute(path).generic_string();
}

}  // namespace prism
