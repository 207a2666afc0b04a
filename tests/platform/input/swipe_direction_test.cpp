/*
 * Checks that the eight swipe directions survive the trip through their name and their unit
 * vector, and that the limits between straight and diagonal swipes lie 22.5 degrees from the axes.
 */
#include <gtest/gtest.h>

#include "platform/input/swipe_direction.hpp"

namespace prism {
namespace {

constexpr SwipeDirection ALL[] = {SwipeDirection::Left,   SwipeDirection::Right,    SwipeDirection::Up,
                                  SwipeDirection::Down,   SwipeDirection::UpLeft,   SwipeDirection::UpRight,
                                  SwipeDirection::DownLeft, SwipeDirection::DownRight};

TEST(SwipeDirection, NamesRoundTripAndVectorsClassifyAsThemselves) {
    for (SwipeDirection d : ALL) {
        EXPECT_EQ(ParseSwipeDirection(SwipeDirectionName(d)), d);
        EXPECT_EQ(ClassifySwipe(SwipeDirectionVector(d) * 80), d) << SwipeDirectionName(d);
        EXPECT_NEAR(SwipeDirectionVector(d).Length(), 1.0f, 1e-6);
    }
    // Names match exactly: a capital letter or a hyphen gives nullopt.
    EXPECT_EQ(ParseSwipeDirection("Left"), std::nullopt);
    EXPECT_EQ(ParseSwipeDirection("up-left"), std::nullopt);
}

TEST(SwipeDirection, SectorEdgesGoToTheDiagonals) {
    // tan(22.5 degrees) = sqrt(2) - 1; 1000 * that is just above 414.2135.
    EXPECT_EQ(ClassifySwipe({1000, 414.2f}), SwipeDirection::Right);
    EXPECT_EQ(ClassifySwipe({1000, 414.3f}), SwipeDirection::UpRight);
    // Swapping x and y mirrors the limit about the 45 degree line, so the same numbers part Up
    // from UpRight. Positive y counts as up.
    EXPECT_EQ(ClassifySwipe({414.2f, 1000}), SwipeDirection::Up);
    EXPECT_EQ(ClassifySwipe({414.3f, 1000}), SwipeDirection::UpRight);
    EXPECT_EQ(ClassifySwipe({-1000, -414.3f}), SwipeDirection::DownLeft);
    EXPECT_EQ(ClassifySwipe({-414.2f, -1000}), SwipeDirection::Down);
}

}  // namespace
}  // namespace prism
