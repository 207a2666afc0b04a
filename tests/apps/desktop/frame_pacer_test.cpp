/*
 * Checks when FramePacer slows down for a screen on which nothing moves. Record is told when each
 * frame starts and whether it moved; once IDLE_AFTER has passed without movement, period switches
 * to the idle rate and ShouldDraw holds drawings back. The times are passed in as plain numbers,
 * so no test has to wait.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame_pacer.hpp"

namespace prism {
namespace {

constexpr double DISPLAY = 1.0 / 60;

struct PacerCase {
    const char* what;
    // Frame starts (seconds) and whether each moved.
    std::vector<std::pair<double, bool>> frames;
    bool idle;
};

TEST(FramePacer, AStillScreenIdlesAfterTheDelayAndAnyMovementWakesIt) {
    const double after = FramePacer::IDLE_AFTER;
    // The delay counts from the last movement, not from the first frame: in the last case it runs
    // from 11, not 10.
    const PacerCase cases[] = {
        {"nothing drawn yet", {}, false},
        {"the first frame counts as movement", {{10, false}, {10 + after - 0.01, false}}, false},
        {"still for the whole delay", {{10, false}, {10 + after, false}}, true},
        {"a run in play never idles", {{10, true}, {10 + after, true}}, false},
        {"input wakes an idle screen at once", {{10, false}, {10 + after, false}, {10 + after + 0.3, true}}, false},
        {"still again after the input", {{10, true}, {11, true}, {11 + after, false}}, true},
    };
    for (const PacerCase& c : cases) {
        FramePacer pacer(DISPLAY);
        for (const auto& [start, moving] : c.frames) pacer.Record(start, moving);
        EXPECT_EQ(pacer.idle(), c.idle) << c.what;
        EXPECT_DOUBLE_EQ(pacer.period(), c.idle ? 1 / FramePacer::IDLE_FRAMES_PER_SECOND : DISPLAY) << c.what;
    }
}

TEST(FramePacer, AnIdleScreenIsDrawnOnlyEverySoOften) {
    FramePacer pacer(DISPLAY);
    pacer.Record(10, true);
    EXPECT_TRUE(pacer.ShouldDraw(10.1)) << "not idle: every frame";
    EXPECT_TRUE(pacer.ShouldDraw(10.2));
    const double still = 10 + FramePacer::IDLE_AFTER;
    pacer.Record(still, false);
    ASSERT_TRUE(pacer.idle());
    EXPECT_TRUE(pacer.ShouldDraw(still + 0.3)) << "the last drawing is long ago";
    // A ShouldDraw that answers true counts as a drawing. The last was at still + 0.3, just 0.3
    // seconds ago, so the next is due IDLE_DRAW_SECONDS after that.
    EXPECT_FALSE(pacer.ShouldDraw(still + 0.6));
    EXPECT_TRUE(pacer.ShouldDraw(still + 0.3 + FramePacer::IDLE_DRAW_SECONDS));
    pacer.Record(still + 2, true);
    EXPECT_TRUE(pacer.ShouldDraw(still + 2.01)) << "input draws at once";
}

}  // namespace
}  // namespace prism
