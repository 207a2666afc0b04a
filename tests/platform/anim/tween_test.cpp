/*
 * Drives tweens through whole engine frames and checks what they leave on transforms, colours and
 * text. The tests start tweens, run a counted number of 0.1 s frames and compare the result with
 * hand arithmetic. A new tween's first pass applies its start value without advancing, so n frames
 * give n - 1 steps of progress. Handles, completion callbacks and the log are checked too, since
 * kills, destroyed targets and throwing callbacks must each end a tween in their own way.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/anim/tween_system.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

constexpr float DT = 0.1f;

// Members are initialised in declaration order, so the engine exists before the object is created,
// and t refers to an object already made.
class Tweens : public ::testing::Test {
protected:
    Engine engine;
    GameObject& object = GameObject::Create("Mover");
    Transform& t = object.transform();
};

TEST_F(Tweens, RunOnScaledTimeAndCompleteOnce) {
    int completed = 0;
    Tween tween = TweenLocalPosition(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    engine.Frame(DT);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0) << "the first pass applies the start value";
    // Five steps of 0.1 s reach half of the 1 s tween, so x is 5.
    engine.RunFrames(5, DT);
    EXPECT_NEAR(t.localPosition.x, 5, 1e-4);
    Time::SetTimeScale(0);
    engine.RunFrames(10, DT);
    EXPECT_NEAR(t.localPosition.x, 5, 1e-4) << "paused";
    Time::SetTimeScale(0.5f);
    // At half speed two frames add only 0.1 s of scaled time, which moves x from 5 to 6.
    engine.RunFrames(2, DT);
    EXPECT_NEAR(t.localPosition.x, 6, 1e-4);
    Time::SetTimeScale(1);
    // Three full-speed frames bring the tween to 0.9 s, still active; the single frame after them
    // reaches 1 s and completes it.
    engine.RunFrames(3, DT);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    engine.RunFrames(1, DT);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    EXPECT_FALSE(tween.IsActive());
    engine.RunFrames(5, DT);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DefaultEaseDelayAndUnscaledTime) {
    TweenLocalPosition(t, {10, 0, 0}, 1);
    // Five steps give t = 0.5, and OutQuad turns that into 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10.
    engine.RunFrames(6, DT);
    EXPECT_NEAR(t.localPosition.x, 7.5f, 1e-4) << "OutQuad at half time";

    GameObject& other = GameObject::Create("Other");
    TweenScale(other.transform(), {3, 3, 3}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(3, DT);
    // Changing the scale during the delay shows when the start value is read. Halfway from 2 to 3
    // is 2.5; a start value of 1 captured at creation would give 2 instead.
    other.transform().localScale = {2, 2, 2};
    EXPECT_FLOAT_EQ(other.transform().localScale.x, 2);
    engine.RunFrames(3, DT);  // the delay is over: starts from where it is now
    engine.RunFrames(5, DT);
    EXPECT_NEAR(other.transform().localScale.x, 2.5f, 1e-4);

    GameObject& clock = GameObject::Create("Clock");
    Time::SetTimeScale(0);
    TweenLocalPosition(clock.transform(), {0, 4, 0}, 1).SetUnscaledTime().SetEase(Ease::Linear);
    // With the time scale at 0, five unscaled steps still cover half of the second, so y is 2 of
    // 4.
    engine.RunFrames(6, DT);
    EXPECT_NEAR(clock.transform().localPosition.y, 2, 1e-4) << "runs while paused";
}

// The target is given in world space but stored as a local position. With the parent at 100 and
// scaled by 2, world 110 is local (110 - 100) / 2 = 5.
TEST_F(Tweens, WorldPositionUnderAMovedParent) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {100, 0, 0};
    parent.transform().localScale = {2, 2, 2};
    object.SetParent(&parent, false);
    TweenPosition(t, {110, 0, 0}, 0.5f);
    engine.RunFrames(8, DT);
    EXPECT_NEAR(t.position().x, 110, 1e-4);
    EXPECT_NEAR(t.localPosition.x, 5, 1e-4);
}

TEST_F(Tweens, KillWithAndWithoutCompleting) {
    int completed = 0;
    Tween a = TweenLocalPosition(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // One start pass and three steps leave x at 3, and the twenty frames after the kill must not
    // move it.
    engine.RunFrames(4, DT);
    a.Kill();
    engine.RunFrames(20, DT);
    EXPECT_NEAR(t.localPosition.x, 3, 1e-4) << "stays where it was";
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.IsActive());
    a.Kill(true);
    EXPECT_EQ(completed, 0) << "a dead handle does nothing";

    Tween b = TweenScale(t, {0, 0, 0}, 5).OnComplete([&] { ++completed; });
    // No frame has run since this tween was made, so Kill(true) itself must write the end value
    // and call the callback.
    b.Kill(true);
    EXPECT_FLOAT_EQ(t.localScale.x, 0) << "completing jumps to the end, even before the start";
    EXPECT_EQ(completed, 1);

    TweenScale(t, {1, 1, 1}, 5);
    TweenLocalPosition(t, {0, 0, 0}, 5);
    // Both tweens act on the transform of the same object, so one call by object removes the two
    // of them and returns how many it killed.
    EXPECT_EQ(TweenSystem::Current().KillTweensOf(object), 2);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST_F(Tweens, DestroyedTargetStopsSilently) {
    int completed = 0;
    TweenLocalPosition(t, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    GameObject& labelObject = CreateUIObject("Label", nullptr);
    Text& label = labelObject.AddComponent<Text>();
    TweenColor(label, Color::clear(), 1).OnComplete([&] { ++completed; });
    engine.RunFrames(3, DT);
    // One target is a whole game object and the other a single component. Both tweens have to be
    // dropped without completing, and without logging an exception or a warning.
    Destroy(object);
    Destroy(label);
    engine.RunFrames(20, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(Tweens, ColourEndsExactlyAndChainsInOneFrame) {
    Image& image = CreateUIObject("Start", nullptr).AddComponent<Image>();
    image.color = {0.3f, 0.6f, 0.9f, 1};
    int flips = 0;
    // Fading out and back in: the end values are exact, so "alpha is 1" tests work.
    TweenColor(image, {0.3f, 0.6f, 0.9f, 0}, 0.6f).OnComplete([&] {
        EXPECT_EQ(image.color.a, 0.0f);
        ++flips;
        TweenColor(image, {0.3f, 0.6f, 0.9f, 1}, 0.6f).OnComplete([&] { ++flips; });
    });
    // The start pass and six steps finish the 0.6 s fade. The fade started by its callback gets
    // its first pass in that same frame, so six more frames are enough where a fresh tween needs
    // seven.
    engine.RunFrames(7, DT);
    EXPECT_EQ(flips, 1);
    engine.RunFrames(6, DT);
    EXPECT_EQ(flips, 2);
    EXPECT_EQ(image.color.a, 1.0f);

    // A zero-length tween started by a completion lands in that same frame.
    int frameOfReset = -1;
    TweenScale(t, Vec3::zero(), 0.2f).OnComplete([&] {
        TweenScale(t, Vec3::one(), 0).OnComplete([&] { frameOfReset = int(Time::frameCount()); });
    });
    // The third frame finishes the 0.2 s tween, and the zero-length one must complete within it.
    // The frame counter has moved on by the time RunFrames returns, hence the - 1.
    engine.RunFrames(3, DT);
    EXPECT_EQ(frameOfReset, int(Time::frameCount()) - 1);
    EXPECT_FLOAT_EQ(t.localScale.x, 1);

    // A generic colour: a material's, say.
    Color material{0, 0, 0, 1};
    // The getter and setter stand in for a component's property. With a duration of 0 the end
    // colour is written on the first pass, so one frame is enough.
    TweenColor(object, [&] { return material; }, [&](Color c) { material = c; }, {1, 1, 1, 1}, 0);
    engine.Frame(DT);
    EXPECT_EQ(material, Color::white());
}

TEST_F(Tweens, TextRevealsScramblesAndKeepsTags) {
    Text& counter = CreateUIObject("Counter", nullptr).AddComponent<Text>();
    counter.SetText("0");
    TweenText(counter, "12345", 1, true, ScrambleMode::Numerals).SetEase(Ease::Linear);
    engine.RunFrames(5, DT);  // 0.4 of the way: two digits revealed
    const std::string& mid = counter.text();
    ASSERT_EQ(mid.size(), 5u);
    EXPECT_EQ(mid.substr(0, 2), "12");
    // The three places not yet revealed hold scrambled digits, so they are checked only for being
    // digits. The cast is needed because std::isdigit is undefined for negative char values.
    for (char c : mid) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << mid;
    engine.RunFrames(6, DT);
    EXPECT_EQ(counter.text(), "12345");

    Text& banner = CreateUIObject("Banner", nullptr).AddComponent<Text>();
    banner.SetText("wxyz");
    TweenText(banner, "<color=red>AB</color>CD", 1).SetEase(Ease::Linear);
    // Halfway through, two of the four visible characters are replaced and the rest still show the
    // old "yz". Tags don't count as characters, and the closing tag is already in place.
    engine.RunFrames(6, DT);
    EXPECT_EQ(banner.text(), "<color=red>AB</color>yz");
    EXPECT_EQ(banner.PlainText(), "AByz");
    engine.RunFrames(5, DT);
    EXPECT_EQ(banner.text(), "<color=red>AB</color>CD");

    Text& word = CreateUIObject("Word", nullptr).AddComponent<Text>();
    TweenText(word, "h\xC3\xA9llo", 1, false).SetEase(Ease::Linear);
    // Progress of 0.4 over five characters reveals two, which take three bytes because the second
    // is a two-byte UTF-8 sequence. Counting bytes would split it.
    engine.RunFrames(5, DT);
    EXPECT_EQ(word.text(), "h\xC3\xA9") << "multi-byte characters are never cut";
}

TEST_F(Tweens, CallbackFaultsAndBadDurations) {
    TweenScale(t, Vec3::zero(), 0.1f).OnComplete([] { throw std::runtime_error("bad callback"); });
    // The exception must stop at the tween system and reach the log, not escape from the frame
    // loop.
    EXPECT_NO_THROW(engine.RunFrames(3, DT));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "bad callback"));

    int completed = 0;
    // A negative duration is treated like zero: the tween completes on its first frame and leaves
    // a warning.
    TweenScale(t, {2, 2, 2}, -1).OnComplete([&] { ++completed; });
    engine.Frame(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "tween duration"));

    // A default-made handle belongs to no tween, so it reads as inactive and killing it has no
    // effect.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

}  // namespace
}  // namespace prism
