#pragma once
// The frame rate, frame time and draw calls in the top-left corner, over the
// game's UI, while `visible` (F3 toggles it). The numbers are averages over
// half a second so they can be read.
#include <array>

#include "platform/render/render_view.hpp"
#include "platform/render/ui_draw_list.hpp"

namespace prism {

class FrameStatsOverlay final : public UiDrawSource {
public:
    static constexpr double AVERAGE_SECONDS = 0.5;
    bool visible = false;

    // One frame: its whole length (with waiting for the display), the part
    // spent working on it, and what the renderer drew.
    void Record(double frameSeconds, double workSeconds, const RenderStats& stats);
    void FillDrawList(UiDrawList& list, int screenWidth, int screenHeight) override;

    double framesPerSecond() const { return shownFps_; }
    double frameMilliseconds() const { return shownFrameMs_; }
    double workMilliseconds() const { return shownWorkMs_; }
    int drawCalls() const { return shownDrawCalls_; }

private:
    double windowSeconds_ = 0, windowWork_ = 0;
    long windowDrawCalls_ = 0;
    int windowFrames_ = 0;
    double shownFps_ = 0, shownFrameMs_ = 0, shownWorkMs_ = 0;
    int shownDrawCalls_ = 0, shownTriangles_ = 0;
    std::array<char, 128> line_{};
};

}  // namespace prism
