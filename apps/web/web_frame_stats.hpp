#pragma once
// Frame figures of the browser edition for the page and the tests: when the
// first frame was drawn (milliseconds since the page began to load), and the
// work a frame takes (the frame's own time, not the wait for the display).
#include <cstdint>

namespace prism {

class WebFrameStats {
public:
    // Frames kept for the mean work time.
    static constexpr int WINDOW = 120;

    static void Record(double frameStartMs, double workMs, int drawCalls);

    static int64_t frames();
    static double firstFrameMs();  // -1 before the first frame
    static double meanWorkMs();    // over the last WINDOW frames
    static double meanIntervalMs();  // between frame starts, over the last WINDOW frames
    static int drawCalls();          // of the last frame
};

}  // namespace prism
