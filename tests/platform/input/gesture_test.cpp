/*
 * Feeds scripted touches and mouse events through the engine and checks which taps and swipes come
 * out. Events are queued on the script, a frame delivers them, and the recognisers report through
 * callbacks that fill two lists in the fixture. Time is counted in frames of DT, so the number of
 * frames in a stroke sets its duration. The lists keep growing within a test unless it clears
 * them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/engine.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/input/touch.hpp"
#include "platform/input/swipe_recognizer.hpp"
#include "platform/input/tap_recognizer.hpp"

namespace prism {
namespace {

constexpr float DT = 0.02f;

class GestureTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the engine comes first because the
    // script, the object and its recognisers are made on it.
    Engine engine;
    ScriptedInput& script = ScriptedInput::Install(engine);
    GameObject& object = GameObject::Create("Input");
    SwipeRecognizer& swipe = object.AddComponent<SwipeRecognizer>();
    TapRecognizer& tap = object.AddComponent<TapRecognizer>();
    std::vector<SwipeGesture> swipes;
    std::vector<TapGesture> taps;

    void SetUp() override {
        swipe.onSwipe.Add(this, [this](const SwipeGesture& g) { swipes.push_back(g); });
        tap.onTap.Add(this, [this](const TapGesture& g) { taps.push_back(g); });
        engine.Frame(DT);
    }

    // A finger goes down at `from`, moves in a straight line over `frames`
    // frames and is lifted at `from + movement` in the last of them.
    void Stroke(Vec2 from, Vec2 movement, int frames, int finger = 0) {
        script.TouchDown(finger, from);
        // The touch-down gets a frame of its own, so the time from here to the lift is `frames`
        // times DT.
        engine.Frame(DT);
        for (int i = 1; i <= frames; ++i) {
            // In the last step the factor is exactly 1, so the lift lands on the full movement
            // without a rounding error from the division.
            Vec2 at = from + movement * (float(i) / float(frames));
            if (i < frames)
                script.TouchMove(finger, at);
            else
                script.TouchUp(finger, at);
            engine.Frame(DT);
        }
        // One more frame lets the ended touch drop out before the next stroke uses the same
        // finger.
        engine.Frame(DT);
    }
};

// Angles run counter-clockwise from the positive x axis with y pointing up, so 90 degrees is up
// and 250 is mostly down.
Vec2 AtDegrees(float degrees, float length) {
    return {length * std::cos(degrees * DEG2RAD), length * std::sin(degrees * DEG2RAD)};
}

struct SwipeCase {
    const char* name;
    Vec2 movement;
    int frames;  // of DT from touch-down to lift
    std::optional<SwipeDirection> expected;
};

// Both limits are inclusive: 50 px is a swipe and 49 is not, and 25 frames (0.5 s) pass where 26
// (0.52 s) do not.
TEST_F(GestureTest, SwipeDirectionsAndThresholds) {
    // The angle cases lie on either side of 22.5 and 67.5 degrees, the borders of eight equal
    // sectors: 20 and 25 around the first, 65 and 70 around the second.
    const SwipeCase cases[] = {
        {"right", {120, 0}, 5, SwipeDirection::Right},
        {"left", {-120, 0}, 5, SwipeDirection::Left},
        {"up", {0, 120}, 5, SwipeDirection::Up},
        {"down", {0, -120}, 5, SwipeDirection::Down},
        {"upright", {90, 90}, 5, SwipeDirection::UpRight},
        {"upleft", {-90, 90}, 5, SwipeDirection::UpLeft},
        {"downleft", {-90, -90}, 5, SwipeDirection::DownLeft},
        {"downright", {90, -90}, 5, SwipeDirection::DownRight},
        {"20 degrees is still right", AtDegrees(20, 120), 5, SwipeDirection::Right},
        {"25 degrees is upright", AtDegrees(25, 120), 5, SwipeDirection::UpRight},
        {"65 degrees is upright", AtDegrees(65, 120), 5, SwipeDirection::UpRight},
        {"70 degrees is up", AtDegrees(70, 120), 5, SwipeDirection::Up},
        {"200 degrees is left", AtDegrees(200, 120), 5, SwipeDirection::Left},
        {"250 degrees is down", AtDegrees(250, 120), 5, SwipeDirection::Down},
        {"exactly the minimum distance", {50, 0}, 5, SwipeDirection::Right},
        {"just short of the minimum distance", {0, 49}, 5, std::nullopt},
        {"at the maximum duration", {-120, 0}, 25, SwipeDirection::Left},
        {"slower than the maximum duration", {-120, 0}, 26, std::nullopt},
        {"down and up in one frame", {120, 0}, 1, SwipeDirection::Right},
    };
    for (const auto& c : cases) {
        swipes.clear();
        Stroke({400, 300}, c.movement, c.frames);
        if (!c.expected) {
            EXPECT_TRUE(swipes.empty()) << c.name;
            continue;
        }
        // An assertion that stops the test, because the lines below read swipes[0], which an empty
        // list does not have.
        ASSERT_EQ(swipes.size(), 1u) << c.name;
        EXPECT_EQ(swipes[0].direction, *c.expected) << c.name;
        EXPECT_EQ(swipes[0].startPosition, (Vec2{400, 300})) << c.name;
        EXPECT_NEAR(swipes[0].distance, c.movement.Length(), 1e-3) << c.name;
        EXPECT_NEAR(swipes[0].duration, c.frames * DT, 1e-5) << c.name;
    }
}

TEST_F(GestureTest, SwipeSettingsAreTheThresholds) {
    swipe.settings.minDistance = 200;
    swipe.settings.maxDuration = 1.0f;
    // 150 px would pass the 50 px minimum that the strokes above meet, so silence here shows that
    // the new setting counts.
    Stroke({0, 0}, {150, 0}, 5);
    EXPECT_TRUE(swipes.empty());
    // 40 frames are 0.8 s: too slow for the 0.5 s limit used above, but within the new 1 s.
    Stroke({0, 0}, {250, 0}, 40);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Right);
}

TEST_F(GestureTest, TheWholeMovementDecidesTheDirection) {
    // Starts upwards, ends far to the right.
    script.TouchDown(0, {100, 100});
    engine.Frame(DT);
    script.TouchMove(0, {100, 160});
    engine.Frame(DT);
    // The net movement is (300, 60), about 11 degrees above the x axis and so Right, although the
    // first leg went straight up.
    script.TouchUp(0, {400, 160});
    engine.RunFrames(2, DT);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Right);
}

TEST_F(GestureTest, TapIsAShortPressThatStaysPut) {
    Stroke({640, 360}, {0, 0}, 3);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].position, (Vec2{640, 360}));
    EXPECT_NEAR(taps[0].duration, 3 * DT, 1e-5);
    EXPECT_TRUE(swipes.empty());

    taps.clear();
    Stroke({10, 20}, {12, 16}, 3);  // 20 px: at the tolerance
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].position, (Vec2{10, 20})) << "a tap is where the finger went down";

    taps.clear();
    Stroke({10, 20}, {0, 0}, 15);  // 0.3 s: at the limit
    EXPECT_EQ(taps.size(), 1u);
    taps.clear();
    // 16 frames are 0.32 s, one frame past the limit.
    Stroke({10, 20}, {0, 0}, 16);  // held too long
    EXPECT_TRUE(taps.empty());
}

TEST_F(GestureTest, AStrokeIsATapOrASwipeOrNeither) {
    Stroke({100, 100}, {5, 0}, 3);
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_TRUE(swipes.empty());

    taps.clear();
    Stroke({100, 100}, {30, 0}, 3);  // past the tap tolerance, short of a swipe
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(swipes.empty());

    Stroke({100, 100}, {100, 0}, 3);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(GestureTest, AStrayThatComesBackIsNoTap) {
    script.TouchDown(0, {100, 100});
    engine.Frame(DT);
    // The 30 px excursion is past the 20 px tap tolerance. The lift is back at the start, so a
    // check of the end position alone would take this for a tap.
    script.TouchMove(0, {130, 100});
    engine.Frame(DT);
    script.TouchUp(0, {100, 100});
    engine.RunFrames(2, DT);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(swipes.empty()) << "no net movement";
}

TEST_F(GestureTest, CanceledTouchGivesNothing) {
    script.TouchDown(0, {100, 100});
    engine.Frame(DT);
    // A movement of 200 px in this time would be a swipe if the finger were lifted; the cancel
    // must discard it.
    script.TouchMove(0, {300, 100});
    script.TouchCancel(0);
    engine.RunFrames(2, DT);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(swipes.empty());
}

TEST_F(GestureTest, FingersAreRecognisedApart) {
    script.TouchDown(1, {100, 100});
    script.TouchDown(2, {600, 100});
    engine.Frame(DT);
    // Both fingers lift in the same frame, one after 200 px upwards and one in place, so each
    // stroke needs its own start position and its own verdict.
    script.TouchUp(1, {100, 300});
    script.TouchUp(2, {600, 100});
    engine.RunFrames(2, DT);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].fingerId, 1);
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Up);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].fingerId, 2);
}

TEST_F(GestureTest, MouseDragsSwipeAndClicksTap) {
    script.MouseDown(0, {200, 200});
    engine.Frame(DT);
    script.MouseMove({200, 120});
    engine.Frame(DT);
    script.MouseUp(0, {200, 100});
    engine.RunFrames(2, DT);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Down);
    EXPECT_EQ(swipes[0].fingerId, Touch::MOUSE_POINTER_ID);

    // Press and release are queued for the same frame and must still give a tap. The extra frames
    // leave room for the release to be reported one frame after the press.
    script.MouseDown(0, {50, 50});
    script.MouseUp(0, {50, 50});
    engine.RunFrames(3, DT);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].position, (Vec2{50, 50}));

    script.MouseDown(1, {50, 50});
    script.MouseUp(1, {50, 50});
    engine.RunFrames(3, DT);
    EXPECT_EQ(taps.size(), 1u) << "only the left button is a pointer";
}

TEST_F(GestureTest, DisabledRecogniserIgnoresStrokesAndAStrokeBegunBeforeEnabling) {
    swipe.SetEnabled(false);
    Stroke({0, 0}, {200, 0}, 3);
    EXPECT_TRUE(swipes.empty());

    // The finger goes down while the recogniser is disabled. From start to lift it covers 200 px,
    // enough for a swipe had the beginning been seen.
    script.TouchDown(0, {0, 0});
    engine.Frame(DT);
    swipe.SetEnabled(true);
    script.TouchMove(0, {100, 0});
    engine.Frame(DT);
    script.TouchUp(0, {200, 0});
    engine.RunFrames(2, DT);
    EXPECT_TRUE(swipes.empty()) << "the recogniser never saw it go down";

    // The stroke that was skipped must leave nothing behind: a complete one by the same finger is
    // recognised again.
    Stroke({0, 0}, {200, 0}, 3);
    EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(GestureTest, GesturesRunOnUnscaledTime) {
    // With the scale at 0 a duration on scaled time would be 0; the test expects the full 0.1 s of
    // five frames.
    Time::SetTimeScale(0);
    Stroke({0, 0}, {0, 200}, 5);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].duration, 5 * DT, 1e-5);
}

}  // namespace
}  // namespace prism
