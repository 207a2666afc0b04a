/*
 * Judges stillness by the gap between the last frame and the last moving one; drawing and frame
 * length follow from it.
 */
#include "frame_pacer.hpp"

namespace prism {

void FramePacer::Record(double frameStart, bool moving) {
    // The first frame counts as moving, so the idle delay starts there, not at zero.
    if (moving || !seen_) lastMoving_ = frameStart;
    seen_ = true;
    lastFrame_ = frameStart;
}

bool FramePacer::idle() const { return seen_ && lastFrame_ - lastMoving_ >= IDLE_AFTER; }

bool FramePacer::ShouldDraw(double now) {
    if (idle() && now - lastDrawn_ < IDLE_DRAW_SECONDS) return false;
    lastDrawn_ = now;
    return true;
}

double FramePacer::period() const { return idle() ? 1 / IDLE_FRAMES_PER_SECOND : displayPeriod_; }

}  // namespace prism
