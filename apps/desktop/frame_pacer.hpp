#pragma once
// How long a desktop frame lasts. While something moves (a run in play, the
// player's hand on the keys, mouse or a pad) frames follow the display's
// refresh. A screen that has been still for IDLE_AFTER seconds
// (Home, pause or game over, left alone) is idle: it is drawn only
// IDLE_FRAMES_PER_SECOND times a second and drawn only every
// IDLE_DRAW_SECONDS (the screen keeps the last picture in between), and the
// wait between its frames ends at the first input, so the screen answers at
// once.
namespace prism {

class FramePacer {
public:
    static constexpr double IDLE_AFTER = 2.0;
    static constexpr double IDLE_FRAMES_PER_SECOND = 3;
    static constexpr double IDLE_DRAW_SECONDS = 1;

    explicit FramePacer(double displayPeriod) : displayPeriod_(displayPeriod) {}

    // After each frame: its start time in seconds and whether anything moved in it.
    void Record(double frameStart, bool moving);
    bool idle() const;
    // The length of the frame that follows.
    double period() const;
    // Whether the frame starting at `now` is to be drawn; call once a frame.
    bool ShouldDraw(double now);

private:
    double displayPeriod_;
    double lastMoving_ = 0;
    double lastFrame_ = 0;
    double lastDrawn_ = -1e9;
    bool seen_ = false;
};

}  // namespace prism
