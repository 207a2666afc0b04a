/*
 * Adds up frames until they span AVERAGE_SECONDS, then turns the sums into one line of text and
 * starts again from zero. Drawing only reads that line, so it stays unchanged on screen until the
 * next span is full.
 */
#include "frame_stats_overlay.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/render/font.hpp"

namespace prism {
namespace {
constexpr float TEXT_SIZE = 18, MARGIN = 8;
const Color BACKDROP{0, 0, 0, 0.6f};
const Color TEXT{0.9f, 1, 0.6f, 1};
}  // namespace

void FrameStatsOverlay::Record(double frameSeconds, double workSeconds, const RenderStats& stats) {
    windowSeconds_ += frameSeconds;
    windowWork_ += workSeconds;
    windowDrawCalls_ += stats.drawCalls;
    ++windowFrames_;
    // Past this point there is at least one frame and a time above zero to divide by: 30 frames in
    // 0.5 s give 60 fps and 16.7 ms a frame.
    if (windowSeconds_ < AVERAGE_SECONDS) return;
    shownFps_ = windowFrames_ / windowSeconds_;
    shownFrameMs_ = 1000 * windowSeconds_ / windowFrames_;
    shownWorkMs_ = 1000 * windowWork_ / windowFrames_;
    shownDrawCalls_ = int(windowDrawCalls_ / windowFrames_);
    // The count of the frame that fills the span, not an average.
    shownTriangles_ = int(stats.triangles);
    std::snprintf(line_.data(), line_.size(), "%.0f fps  %.1f ms/frame  work %.1f ms  %d draw calls  %d triangles",
                  shownFps_, shownFrameMs_, shownWorkMs_, shownDrawCalls_, shownTriangles_);
    windowSeconds_ = windowWork_ = 0;
    windowDrawCalls_ = 0;
    windowFrames_ = 0;
}

void FrameStatsOverlay::FillDrawList(UiDrawList& list, int screenWidth, int screenHeight) {
    // The line is empty until the first span is full.
    if (!visible || line_[0] == '\0') return;
    const float width = Font::Default().MeasureText(line_.data(), TEXT_SIZE).x + 2 * MARGIN;
    list.AddQuad({0, 0, std::min(float(screenWidth), width), TEXT_SIZE + 2 * MARGIN}, BACKDROP);
    list.AddText(line_.data(), {MARGIN, MARGIN * 0.75f}, TEXT_SIZE, TEXT);
}

}  // namespace prism
