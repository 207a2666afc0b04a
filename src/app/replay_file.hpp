#pragma once
// Replay files on the device: a run exported for sharing or for
// `prismrun --replay FILE`, in the "replays" folder of the store's data
// folder, named after its scene, score and the time it was exported.
#include <filesystem>
#include <optional>

#include "app/replay.hpp"

namespace prism {

class ReplayFile {
public:
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".prrp";

    // The file written, or none (logged) when the store has no data folder
    // or the file cannot be written.
    static std::optional<std::filesystem::path> Export(const Replay& replay);
};

}  // namespace prism
