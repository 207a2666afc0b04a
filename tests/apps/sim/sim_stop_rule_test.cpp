#include <gtest/gtest.h>

#include "sim_stop_rule.hpp"

namespace prism {
namespace {

TEST(SimStopRule, EndsAfterTheSecondsOrAfterOver) {
    struct Case {
        bool untilOver;
        double afterOver;
        double overAt;  // negative: never Over
        double expectedEnd;
    };
    const Case cases[] = {
        {false, 0, 2.0, 10.0},  // Over does not matter without --until-over
        {true, 0, 2.0, 2.0},    // the end of the frame that saw Over
        {true, 3, 2.0, 5.0},
        {true, 3, 9.5, 12.5},   // the seconds limit is for reaching Over
        {true, 0, -1, 10.0},    // never Over
    };
    for (const auto& c : cases) {
        SimOptions o;
        o.seconds = 10;
        o.untilOver = c.untilOver;
        o.afterOver = c.afterOver;
        SimStopRule rule(o);
        double now = 0;
        const double dt = 0.5;
        while (!rule.ShouldStop(now)) {
            now += dt;
            rule.NoteFrame(now, c.overAt >= 0 && now >= c.overAt);
        }
        EXPECT_DOUBLE_EQ(now, c.expectedEnd) << "until " << c.untilOver << " after " << c.afterOver;
    }
}

}  // namespace
}  // namespace prism
