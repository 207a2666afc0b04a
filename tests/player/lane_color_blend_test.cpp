/*
 * Checks that blending two lane colours keeps both ends exact and stays saturated and bright in
 * between, measured by Saturation on samples along each fade.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "player/lane_color_blend.hpp"
#include "scenes/templates/lane_colors.hpp"

namespace prism {
namespace {

float Saturation(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Black has no largest channel to divide by and counts as 0, like any grey; (1, 0.5, 0.5)
    // gives 0.5.
    return hi > 0 ? (hi - lo) / hi : 0;
}

void ExpectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
}

TEST(BlendLaneColor, EveryFadeBetweenTwoLanesStaysAsCleanAsItsEnds) {
    for (Color from : LANE_COLORS)
        for (Color to : LANE_COLORS) {
            ExpectNear(BlendLaneColor(from, to, 0), from, "start");
            ExpectNear(BlendLaneColor(from, to, 1), to, "end");
            // The duller end sets the limit: ends of 0.9 and 0.8 allow nothing below 0.78.
            const float floor = std::min(Saturation(from), Saturation(to)) - 0.02f;
            for (float t = 0.1f; t < 1; t += 0.1f) {
                const Color c = BlendLaneColor(from, to, t);
                EXPECT_GE(Saturation(c), floor) << "no greying on the way, t = " << t;
                EXPECT_GE(std::max({c.r, c.g, c.b}), 0.85f) << "no darkening on the way, t = " << t;
            }
        }
    // Channel by channel, red to blue halfway is a grey-purple of saturation about 0.4.
    EXPECT_LT(Saturation(Color::Lerp(LANE_COLORS[0], LANE_COLORS[2], 0.5f)), 0.5f);
}

// Equal channels carry no hue, so the blend has to take it from the blue end.
TEST(BlendLaneColor, AGreyStartTakesTheTargetsHue) {
    const Color c = BlendLaneColor(Color(0.5f, 0.5f, 0.5f), LANE_COLORS[2], 0.5f);
    EXPECT_GT(c.b, c.r) << "on the way to blue, not round the wheel";
    EXPECT_GT(c.b, c.g);
}

}  // namespace
}  // namespace prism
