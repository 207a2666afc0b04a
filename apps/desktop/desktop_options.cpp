/*
 * Reads the argument strings in one pass from left to right and fills a DesktopOptions whose
 * untouched fields keep the struct's defaults. Each value is checked as soon as it is read, so the
 * first problem throws DesktopUsageError and the caller gets no half-filled result. A rule that
 * ties two flags together has to wait until the loop is over. A flag given twice keeps its last
 * value.
 */
#include "desktop_options.hpp"

#include <charconv>
#include <cmath>

#include "social/dreamlo_board_client.hpp"

namespace prism {

// The defaults quoted here (1280x720, 4 samples, 5 seconds) are plain text, so a change to the
// initial values in DesktopOptions has to be made here too.
const char* const DESKTOP_USAGE =
    "usage: prismrun [--data DIR] [--seed N] [--scene NAME] [--width W] [--height H] [--fullscreen]\n"
    "                [--msaa N] [--screenshot FILE [--screenshot-after S]] [--leaderboard URL]\n"
    "                [--ads test|none]\n"
    "                [--replay FILE]\n"
    "Plays Prism Run in a window. Keys: A or Left and D or Right change lane, Space, W or Up\n"
    "jumps, Escape pauses and resumes, F11 toggles full screen, F3 shows the frame rate and\n"
    "frame time. A game controller steers with its stick or d-pad, jumps with A, pauses with Start.\n"
    "  --data DIR            folder of the store file (default: $XDG_DATA_HOME/prismrun)\n"
    "  --seed N              seed of the game's random source (default: a new one each start)\n"
    "  --scene NAME          scene to start in, such as CheckPoint (default: the entry scene, then Home)\n"
    "  --width W --height H  window size (default 1280x720)\n"
    "  --fullscreen          start in full screen\n"
    "  --msaa N              anti-aliasing samples a pixel, 1 (off) to 16 (default 4 on a\n"
    "                        graphics card, off on a software renderer)\n"
    "  --screenshot FILE     write the window's picture as a PNG after S seconds, then quit\n"
    "  --screenshot-after S  seconds to wait for the screenshot (default 5)\n"
    "  --leaderboard URL     the web leaderboard's base URL, ending in /lb/ (default\n"
    "                        http://127.0.0.1:8420/lb/, a local prismrun-leaderboard)\n"
    "  --ads test|none       show the test ad networks from now on, or no ads again (default:\n"
    "                        as the last launch left it; the desktop edition starts without ads)\n"
    "  --replay FILE         watch a recorded run (a replay file) in its scene, with its HUD\n";

namespace {

// Accepts the text only when the whole of it is one number that fits T. std::from_chars skips no
// spaces and takes no leading plus; for "12x" it reads 12 and stops at the x, so ptr differs from
// end and the call throws. A minus sign is refused for an unsigned T such as the seed's, and an
// overflowing value sets ec.
template <class T>
T Number(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw DesktopUsageError(flag + " needs a number, not \"" + text + "\"");
    return value;
}

}  // namespace

DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions o;
    // screenshotAfter has a default of 5, so its value alone cannot tell whether the flag was
    // given.
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop's own ++i then goes to the next flag. `flag` stays
        // bound to the flag's string, which keeps later messages right. The value is taken as it
        // stands: "--data --seed" names a folder "--seed".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw DesktopUsageError(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--data") {
            o.dataDir = value();
            if (o.dataDir->empty()) throw DesktopUsageError("--data needs a folder");
        } else if (flag == "--seed") {
            o.seed = Number<uint64_t>(flag, value());
        } else if (flag == "--replay") {
            o.replay = value();
            if (o.replay->empty()) throw DesktopUsageError("--replay needs a file name");
        } else if (flag == "--scene") {
            o.scene = value();
            if (o.scene->empty()) throw DesktopUsageError("--scene needs a scene name");
        } else if (flag == "--width" || flag == "--height") {
            const int size = Number<int>(flag, value());
            // Zero and negative sizes parse as int and are turned away here.
            if (size < 64) throw DesktopUsageError(flag + " needs at least 64 pixels");
            (flag == "--width" ? o.width : o.height) = size;
        } else if (flag == "--msaa") {
            o.msaa = Number<int>(flag, value());
            if (*o.msaa < 1 || *o.msaa > 16) throw DesktopUsageError("--msaa needs 1 to 16 samples");
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--screenshot") {
            o.screenshot = value();
            if (o.screenshot->empty()) throw DesktopUsageError("--screenshot needs a file name");
        } else if (flag == "--screenshot-after") {
            o.screenshotAfter = Number<double>(flag, value());
            // from_chars reads "inf" and "nan" as doubles, and nan < 0 is false, so the finite
            // test is what stops them.
            if (!std::isfinite(o.screenshotAfter) || o.screenshotAfter < 0)
                throw DesktopUsageError("--screenshot-after needs a number of seconds of 0 or more");
            afterGiven = true;
        } else if (flag == "--leaderboard") {
            o.leaderboard = value();
            if (!DreamloBoardClient::IsServiceBaseUrl(*o.leaderboard))
                throw DesktopUsageError("--leaderboard needs an http:// or https:// base URL ending in /lb/, not \"" +
                                        *o.leaderboard + "\"");
        } else if (flag == "--ads") {
            const std::string& kind = value();
            if (kind == "test") o.ads = DesktopOptions::Ads::Test;
            else if (kind == "none") o.ads = DesktopOptions::Ads::None;
            else throw DesktopUsageError("--ads needs test or none, not \"" + kind + "\"");
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag later in the line still throws instead of
            // showing the help.
            o.help = true;
        } else {
            throw DesktopUsageError("unknown flag \"" + flag + "\" (see --help)");
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (afterGiven && !o.screenshot) throw DesktopUsageError("--screenshot-after needs --screenshot FILE");
    return o;
}

}  // namespace prism
