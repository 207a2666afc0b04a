#pragma once
// The desktop edition: the game in an SDL2 window drawn with OpenGL, sound
// through SDL_mixer, keyboard, mouse, touch and game controllers. Frames
// follow the display (vsync where the driver gives it, otherwise a sleep up
// to the display's refresh period); a still screen is drawn at a low rate
// (see FramePacer). The engine's fixed physics steps are decoupled from
// frames by its own accumulator. In a run the frames all last 1/60 s (as
// many as the time that passed holds), so the run's replay plays it again
// exactly; a watched run plays the replay's own frames, one, two or four a
// shown frame (ReplayWatch). F11 toggles full screen, F3 the frame
// statistics.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/replay.hpp"
#include "desktop_options.hpp"
#include "frame_pacer.hpp"
#include "frame_stats_overlay.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas_draw_source.hpp"

namespace prism {

class GlRenderer;
class SdlInputBackend;
class SdlWindowContext;

class DesktopApp {
public:
    // Opens the store, the window and the sound device and loads the entry
    // scene. Throws GlContextError when no window with a GL context can be
    // made, std::runtime_error when the store cannot be opened.
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Plays until the window is closed or the screenshot is written; returns
    // the exit code. Throws std::runtime_error when the screenshot cannot be written.
    int Run();

    // Stores the ads-suppressed flag as the command line or a first launch asks.
    static void ApplyAdsChoice(DesktopOptions::Ads ads);

    // Anti-aliasing samples when the command line names none: off on a
    // software renderer (its description names it), else DEFAULT_MSAA.
    static int DefaultMultisample(const std::string& rendererDescription);

    // The user's data folder: $XDG_DATA_HOME/prismrun, else ~/.local/share/prismrun.
    static std::filesystem::path DefaultDataDir();

private:
    // Flushes and lets go of the store once the engine is gone.
    struct StoreScope {
        explicit StoreScope(const std::filesystem::path& dir);
        ~StoreScope();
        StoreScope(const StoreScope&) = delete;
        StoreScope& operator=(const StoreScope&) = delete;
    };

    void HandleKeys();
    // Whether the frame just drawn had input or a run in play.
    bool FrameMoved();
    void Pace(double frameStartSeconds) const;
    // The engine's frames for `elapsed` seconds of real time: one of that
    // length outside a run; in a run, frames of RUN_FRAME_SECONDS; in a
    // watched run, the replay's frames at the watch's speed. Only the last
    // of them is drawn, and that only when `draw`.
    void RunFrames(double elapsed, bool draw);
    // Throws DesktopUsageError naming the file and what is wrong with it.
    static Replay ReadReplayFile(const std::string& path);

    static constexpr float RUN_FRAME_SECONDS = 1.0f / 60;
    static constexpr int MAX_RUN_FRAMES_AT_ONCE = 4;
    double runClock_ = 0;
    void ReportRun() const;

    DesktopOptions options_;
    StoreScope store_;
    Engine engine_;
    SdlWindowContext* window_ = nullptr;
    GlRenderer* renderer_ = nullptr;
    SdlInputBackend* input_ = nullptr;
    CanvasDrawSource canvas_;
    FrameStatsOverlay stats_;
    FramePacer pacer_{1.0 / 60};
    uint64_t eventsSeen_ = 0;
    int64_t frames_ = 0;
    double workSeconds_ = 0;
    int64_t drawCalls_ = 0;
};

}  // namespace prism
