#pragma once
// prismrun's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace prism {

struct DesktopOptions {
    // The store's folder; none: the user's data folder ($XDG_DATA_HOME/prismrun
    // or ~/.local/share/prismrun).
    std::optional<std::string> dataDir;
    // Seed of the game's random source; none: a fresh one every start.
    std::optional<uint64_t> seed;
    // The scene to start in, with the shared objects made first; none: the
    // entry scene, which leads to Home.
    std::optional<std::string> scene;
    // A replay file to watch, in its own scene (which --scene may not name).
    std::optional<std::string> replay;
    // Write the window's picture to this PNG file, then quit.
    std::optional<std::string> screenshot;
    double screenshotAfter = 5;  // seconds of the engine's unscaled time
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Multisample anti-aliasing: samples a pixel; 1 turns it off. None:
    // DEFAULT_MSAA on a graphics card, off on a software renderer, where
    // every sample costs processor time.
    std::optional<int> msaa;
    static constexpr int DEFAULT_MSAA = 4;
    // The web leaderboard's base URL (ending in "/lb/"); none: the boards'
    // default, a prismrun-leaderboard on this machine's port 8420.
    std::optional<std::string> leaderboard;
    // Ads on the desktop: none unless asked for. A first launch stores the
    // ad manager's ads-suppressed flag; "--ads test" clears it (the test
    // networks show), "--ads none" sets it again; later launches keep it.
    enum class Ads { Kept, Test, None };
    Ads ads = Ads::Kept;
    bool help = false;
};

extern const char* const DESKTOP_USAGE;

// A command line that cannot be run: the message names the flag.
class DesktopUsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws DesktopUsageError.
DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args);

}  // namespace prism
