#pragma once
// Screenshots: the screen as the running renderer last drew it, and PNG
// files of it in the application's data folder (see Prefs::DataFolder).
#include <string>

#include "platform/render/bitmap.hpp"

namespace prism {

class Screenshot {
public:
    // RGB rows from the top, the screen's size. The null renderer gives a
    // blank image; with no renderer at all the image is blank as well and a
    // warning says so.
    static Bitmap Capture();
    // Writes the image as "<data folder>/<yyyy-MM-dd-HHmmss of local time>.png"
    // and returns the file's path; empty, with the reason logged, when there
    // is no data folder or the file cannot be written.
    static std::string SaveToDataFolder(const Bitmap& image);
    // "file://" and the absolute path.
    static std::string FileUri(const std::string& path);
};

}  // namespace prism
