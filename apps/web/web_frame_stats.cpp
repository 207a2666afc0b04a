/*
 * Keeps frame timings in two ring buffers shared by the whole program; Record writes them once per
 * frame and the getters average what has been filled so far.
 */
#include "web_frame_stats.hpp"

#include <emscripten.h>

#include <array>

namespace prism {
namespace {

struct Stats {
    int64_t frames = 0;
    double firstFrameMs = -1, lastStartMs = -1;
    std::array<double, WebFrameStats::WINDOW> work{}, interval{};
    int drawCalls = 0;
};

Stats& St() {
    static Stats stats;
    return stats;
}

// Until the ring is full only the first count entries hold data; a count of zero or less gives 0.
double Mean(const std::array<double, WebFrameStats::WINDOW>& values, int64_t count) {
    const int64_t n = count < WebFrameStats::WINDOW ? count : WebFrameStats::WINDOW;
    if (n <= 0) return 0;
    double sum = 0;
    for (int64_t i = 0; i < n; ++i) sum += values[std::size_t(i)];
    return sum / double(n);
}

}  // namespace

void WebFrameStats::Record(double frameStartMs, double workMs, int drawCalls) {
    Stats& s = St();
    // The first frame has no predecessor, so intervals run one behind work times: the 121st frame
    // overwrites work[0] but fills interval[119].
    if (s.frames == 0) s.firstFrameMs = emscripten_get_now();
    else s.interval[std::size_t((s.frames - 1) % WINDOW)] = frameStartMs - s.lastStartMs;
    s.work[std::size_t(s.frames % WINDOW)] = workMs;
    s.lastStartMs = frameStartMs;
    s.drawCalls = drawCalls;
    ++s.frames;
}

int64_t WebFrameStats::frames() { return St().frames; }
double WebFrameStats::firstFrameMs() { return St().firstFrameMs; }
double WebFrameStats::meanWorkMs() { return Mean(St().work, St().frames); }
double WebFrameStats::meanIntervalMs() { return Mean(St().interval, St().frames - 1); }
int WebFrameStats::drawCalls() { return St().drawCalls; }

}  // namespace prism
