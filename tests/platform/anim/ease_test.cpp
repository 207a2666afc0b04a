/*
 * Holds the easing curves to shared rules at and beyond their ends, then pins a few of them to
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/ease.hpp"

namespace prism {
namespace {

// The first test loops over this table, so an ease is checked for its ends and continuity only if
// it is listed here.
constexpr Ease ALL[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,  Ease::OutSine,   Ease::InOutSine,
                        Ease::InBack,   Ease::OutBack,    Ease::OutBounce};

TEST(Ease, EndsAreExactAndTheCurvesContinuous) {
    for (Ease e : ALL) {
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << int(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << int(e);
        // Times outside 0..1 clamp to the nearer end, and NaN counts as 0.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << int(e);
        EXPECT_EQ(Evaluate(e, 3), 1.0f) << int(e);
        EXPECT_EQ(Evaluate(e, NAN), 0.0f) << int(e);
        // No jumps near the ends or anywhere between.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0, 2e-3) << int(e);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1, 2e-3) << int(e);
        // Points 0.001 apart may differ by 0.02, which allows a slope of about 20 but catches a
        // jump.
        for (float t = 0; t < 1; t += 0.01f) EXPECT_NEAR(Evaluate(e, t), Evaluate(e, t + 0.001f), 0.02f) << int(e);
    }
}

TEST(Ease, Shapes) {
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots before settling";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
}  // namespace prism
