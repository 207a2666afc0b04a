#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when this goes away, so a sim run never touches a player's save.
#include <filesystem>

namespace prism {

class TempDataDir {
public:
    // Throws std::runtime_error when no folder can be made.
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace prism
