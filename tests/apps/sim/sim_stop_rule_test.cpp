#include <gtest/gtest.h>

#include "sim_stop_rule.hpp"

namespace prism {
namespace {

TEST(SimStopRule, EndsAfterTheSecondsOrAfterOver) {
    struct Case {
        bool untilOver;
        bool autoplay;
        double afterOver;
        double overAt;  // negative: never Over
        double expectedEnd;
    };
    const Case cases[] = {
        {false, false, 0, 2.0, 10.0},  // Over does not matter without --until-over
        {true, false, 0, 2.0, 2.0},    // the end of the frame that saw Over
        {true, false, 3, 2.0, 5.0},
        {true, false, 3, 9.5, 12.5},   // the seconds limit is for reaching Over
        {true, false, 0, -1, 10.0},    // never Over
        {false, true, 0, -1, 10.0},    // autoplay alone plays the seconds
        {true, true, 0, 14.0, 14.0},   // autoplay lets go at 10, the game ends it
        {true, true, 0, -1, 10.0 + SimStopRule::HANDS_OFF_LIMIT},  // bounded even so
    };
    for (const auto& c : cases) {
        SimOptions o;
        o.seconds = 10;
        o.untilOver = c.untilOver;
        o.afterOver = c.afterOver;
        o.autoplay = c.autoplay;
        SimStopRule rule(o);
        EXPECT_EQ(rule.HandsOff(9.5), false);
        EXPECT_EQ(rule.HandsOff(10.0), c.untilOver && c.autoplay);
        double now = 0;
        const double dt = 0.5;
        while (!rule.ShouldStop(now)) {
            now += dt;
            rule.NoteFrame(now, c.overAt >= 0 && now >= c.overAt);
        }
        EXPECT_DOUBLE_EQ(now, c.expectedEnd) << "until " << c.untilOver << " autoplay " << c.autoplay << " after " << c.afterOver;
    }
}

}  // namespace
}  // namespace prism
