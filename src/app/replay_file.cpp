/*
 * Writes one replay as a new file under the store's data folder and returns its path. The checks
 * that need no disk come first, so a missing data folder or a replay the codec refuses leaves
 * nothing behind. Those refusals and a failed write are logged and returned as nullopt.
 */
#include "app/replay_file.hpp"

#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

#include "app/replay_codec.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

std::optional<std::filesystem::path> ReplayFile::Export(const Replay& replay) {
    const std::filesystem::path& data = Prefs::DataFolder();
    if (data.empty()) {
        Log::Error("ReplayFile: the store keeps no data folder; the replay is not exported");
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes = ReplayCodec::Encode(replay);
    } catch (const ReplayFormatError& e) {
        Log::Error(std::string("ReplayFile: the replay is not exported: ") + e.what());
        return std::nullopt;
    }
    const std::filesystem::path folder = data / FOLDER;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The scene name comes from the file the replay was read from: only plain characters reach the path.
    std::string scene = replay.scene;
    // A scene such as "a/b.c" becomes "a_b_c", so no separator or dot from it can lead out of the
    // folder. The cast matters because isalnum is undefined for a negative char.
    for (char& c : scene)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    const std::filesystem::path file = folder / (scene + "-" + std::to_string(replay.score) + "-" +
                                                 std::to_string(Clock::UtcNowTicks()) + EXTENSION);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // The stream is tested after close because buffered bytes may fail only when flushed. A folder
    // that already exists sets no error in ec.
    if (ec || !out) {
        Log::Error("ReplayFile: cannot write \"" + file.string() + "\"" + (ec ? ": " + ec.message() : std::string()));
        return std::nullopt;
    }
    Log::Info("ReplayFile: exported the run to \"" + file.string() + "\"");
    return file;
}

}  // namespace prism
