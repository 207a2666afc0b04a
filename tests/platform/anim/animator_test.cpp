/*
 * Checks that triggers and direct Play calls start clips, and that each engine frame then writes
 * the clip's curves onto the animated object and its children. The shared fixture supplies an
 * object with a text child and one clip; tests add further clips and compare poses after a counted
 * number of frames. A clip started by a trigger shows its first pose in the next frame, while Play
 * applies it at once, so the frame counts differ by one. The last two tests cover reading clips
 * from JSON and need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// A tenth of a second per frame makes clip times easy to count: n frames after the first pose the
// clip stands at n tenths.
constexpr float DT = 0.1f;

// Sets a trigger from inside a fixed step, so that the record can be checked for the step as well
// as the frame. The anim pointer must be set before the first step that uses it.
struct Jumper : Component {
    Animator* anim = nullptr;
    int steps = 0;
    void FixedUpdate() override {
        // The comparison is for equality, so the trigger is set once, not on each later step.
        if (++steps == 3) anim->SetTrigger("Jump");
    }
};

class Animators : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationClip pop;
        pop.name = "ShowCombo";
        // An empty path means the animated object itself; other paths name a child.
        pop.AddLocalScale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}});
        // The keys are given out of time order on purpose: the label must still fade from 1 to 0.
        pop.AddAlpha("Label", {{0.5f, 0}, {0, 1}});
        anim.AddClip(pop);
    }
    // The engine comes first because the objects are created in its scene, and the label needs its
    // parent object to exist.
    Engine engine;
    GameObject& object = CreateUIObject("Combo", nullptr);
    Text& label = CreateUIObject("Label", &object).AddComponent<Text>();
    Animator& anim = object.AddComponent<Animator>();
};

TEST_F(Animators, EveryTriggerIsRecordedInOrder) {
    auto& jumper = object.AddComponent<Jumper>();
    jumper.anim = &anim;
    engine.Frame(0.02f);
    anim.SetTrigger("Run");
    engine.RunFrames(3, 0.02f);
    anim.SetTrigger("Run");
    const auto& log = anim.triggerLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].name, "Run");
    EXPECT_EQ(log[1].name, "Jump");
    EXPECT_EQ(log[2].name, "Run");
    // One frame had already run when this trigger was set, so the frame number counts from zero,
    // as does the fixed step below.
    EXPECT_EQ(log[0].frame, 1);
    EXPECT_EQ(log[1].fixedStep, 2) << "set during the third fixed step";
    // Triggers nothing answers stay set until reset.
    EXPECT_TRUE(anim.IsTriggerSet("Jump"));
    anim.ResetTrigger("Jump");
    EXPECT_FALSE(anim.IsTriggerSet("Jump"));
    EXPECT_EQ(anim.triggerLog().size(), 3u) << "resetting keeps the record";

    // A full record drops its oldest half and says how much it dropped.
    for (std::size_t i = 3; i < Animator::MAX_TRIGGER_RECORDS + 1; ++i) anim.SetTrigger(i % 2 ? "Land" : "Jump");
    // The loop adds records until one more than the maximum has been set. That last one finds the
    // record full, so the oldest half goes before it is stored, and what is kept plus what was
    // dropped still adds up to everything set.
    EXPECT_EQ(anim.droppedTriggerRecords(), Animator::MAX_TRIGGER_RECORDS / 2);
    EXPECT_EQ(anim.triggerLog().size() + anim.droppedTriggerRecords(), Animator::MAX_TRIGGER_RECORDS + 1);
    EXPECT_EQ(anim.triggerLog().back().name, "Jump");
}

TEST_F(Animators, TriggerPlaysItsClip) {
    anim.SetTrigger("ShowCombo");
    EXPECT_TRUE(anim.IsTriggerSet("ShowCombo"));
    // The frame that takes up the trigger shows the clip at time zero; it does not advance it yet.
    engine.Frame(DT);
    EXPECT_FALSE(anim.IsTriggerSet("ShowCombo")) << "the clip consumed it";
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_EQ(anim.currentClip(), "ShowCombo");
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(label.color.a, 1);
    engine.RunFrames(2, DT);
    // Two frames on, the clip is at 0.2 of 0.5 seconds: the scale is 1 + 0.4 and the alpha 1 -
    // 0.4.
    EXPECT_NEAR(object.transform().localScale.x, 1.4f, 1e-4);
    EXPECT_NEAR(object.transform().localScale.z, 1, 1e-4);
    EXPECT_NEAR(label.color.a, 0.6f, 1e-4);
    engine.RunFrames(10, DT);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 2) << "holds its last frame";
    EXPECT_FLOAT_EQ(label.color.a, 0);
    EXPECT_FALSE(anim.IsPlaying());

    // Setting it again restarts from the beginning.
    anim.SetTrigger("ShowCombo");
    engine.Frame(DT);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 1);
}

TEST_F(Animators, LoopsPausesAndLastTriggerWins) {
    AnimationClip bob;
    bob.name = "Bob";
    bob.loop = true;
    bob.AddLocalPosition("", {{0, {0, 0, 0}}, {1, {0, 10, 0}}});
    anim.AddClip(bob);
    anim.SetTrigger("ShowCombo");
    // Both triggers are pending when the next frame runs. The one set last decides the clip, and
    // the other is cleared too instead of playing later.
    anim.SetTrigger("Bob");
    engine.RunFrames(13, DT);
    EXPECT_EQ(anim.currentClip(), "Bob");
    // The first of the 13 frames shows time zero, so the clip stands at 1.2 seconds, which wraps
    // to 0.2 and gives a height of 2.
    EXPECT_NEAR(object.transform().localPosition.y, 2, 1e-3) << "wrapped after one second";
    EXPECT_FALSE(anim.IsTriggerSet("ShowCombo"));

    Time::SetTimeScale(0);
    engine.RunFrames(5, DT);
    EXPECT_NEAR(object.transform().localPosition.y, 2, 1e-3);
    anim.useUnscaledTime = true;
    engine.RunFrames(5, DT);
    // With time stopped, the unscaled clock still moves the clip by 0.5 seconds, from 0.2 to 0.7.
    EXPECT_NEAR(object.transform().localPosition.y, 7, 1e-3);

    object.SetActive(false);
    engine.RunFrames(3, DT);
    object.SetActive(true);
    engine.Frame(DT);
    // Only the frame after reactivation counts, taking it from 0.7 to 0.8; had the three inactive
    // frames counted, the loop would have wrapped to 0.1.
    EXPECT_NEAR(object.transform().localPosition.y, 8, 1e-3) << "an inactive animator waits";
}

TEST_F(Animators, MissingTargetsAreReportedOnce) {
    AnimationClip fade;
    fade.name = "Fade";
    fade.AddAlpha("Nowhere", {{0, 1}, {1, 0}});
    fade.AddAlpha("", {{0, 1}, {1, 0}});  // the animated object has no Text or Image
    fade.AddLocalScale("", {{0, {1, 1, 1}}, {1, {3, 3, 3}}});
    anim.AddClip(fade);
    EXPECT_TRUE(anim.Play("Fade"));
    anim.Play("Fade");
    engine.RunFrames(20, DT);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 3) << "the other curves still play";
    // One warning for the path that leads nowhere and one for the alpha without a target; starting
    // the clip twice and running 20 frames adds no more.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_FALSE(anim.Play("Unknown"));
}

TEST_F(Animators, RotationCurvesTurnPastAFullCircleAndKeepOtherAxes) {
    object.transform().localRotation = Quat::Euler(0, 30, 0);
    AnimationClip flip;
    flip.name = "Flip";
    flip.curves.push_back({"", AnimatedProperty::LocalEulerAnglesX, {{0, 0}, {1, 360}}});
    flip.curves.push_back({"", AnimatedProperty::LocalEulerAnglesZ, {{0, 0}, {1, 20}}});
    anim.AddClip(flip);
    anim.Play("Flip");
    const Vec3 forward{0, 0, 1};
    // Play has already applied time zero, so five frames reach 0.5 seconds: 180 degrees about x
    // and 10 about z. The lean about z does not move the forward axis, so only the half turn and
    // the kept 30 degrees about y show.
    engine.RunFrames(5, DT);  // half way: upside down, still heading 30 degrees to the side
    Vec3 f = object.transform().localRotation * forward;
    EXPECT_NEAR(f.y, 0, 1e-3);
    EXPECT_NEAR(f.z, -std::cos(30 * DEG2RAD), 1e-3);
    EXPECT_NEAR(f.x, -std::sin(30 * DEG2RAD), 1e-3);
    engine.RunFrames(6, DT);
    Quat end = object.transform().localRotation, expected = Quat::Euler(0, 30, 20);
    // Rotated axes are compared instead of the quaternions, because a full turn can flip the sign
    // of a quaternion that stands for the same rotation.
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, forward}) {
        Vec3 a = end * axis, b = expected * axis;
        EXPECT_NEAR((a - b).Length(), 0, 1e-3) << "a whole turn ends where it began, leant by z";
    }
}

TEST_F(Animators, ClipsGoOnWithTheirNextAndMayIgnoreTheirOwnTrigger) {
    AnimationClip lean;
    lean.name = "Lean";
    lean.next = "Bob";
    lean.AddLocalPosition("", {{0, {0, 0, 0}}, {0.2f, {5, 0, 0}}});
    AnimationClip bob;
    bob.name = "Bob";
    bob.loop = true;
    bob.AddLocalPosition("", {{0, {0, 0, 0}}, {1, {0, 10, 0}}});
    AnimationClip burst;
    burst.name = "Burst";
    burst.restartOnTrigger = false;
    burst.AddLocalScale("", {{0, {1, 1, 1}}, {1, {3, 3, 3}}});
    anim.AddClip(lean);
    anim.AddClip(bob);
    anim.AddClip(burst);

    anim.SetTrigger("Lean");
    engine.RunFrames(3, DT);  // starts, then 0.1, 0.2: the end
    EXPECT_EQ(anim.currentClip(), "Bob") << "the next clip starts as the lean ends";
    // The lean ended at x = 5; the position written by the next clip replaces it in the same
    // frame.
    EXPECT_NEAR(object.transform().localPosition.x, 0, 1e-4) << "from its own first frame";
    engine.RunFrames(2, DT);
    EXPECT_NEAR(object.transform().localPosition.y, 2, 1e-3);

    // Set every step, as a dead player's state is: the burst still plays through.
    for (int i = 0; i < 12; ++i) {
        anim.SetTrigger("Burst");
        engine.Frame(DT);
    }
    // The trigger is consumed even when it does not restart the clip. Twelve frames carry the
    // burst to 1.1 seconds, past its end, whereas a restart on each trigger would hold the scale
    // at 1.
    EXPECT_FALSE(anim.IsTriggerSet("Burst"));
    EXPECT_NEAR(object.transform().localScale.x, 3, 1e-4);
    // Play still restarts it, and another clip's trigger still takes over.
    anim.Play("Burst");
    // No frame has run since Play, so the first pose must have been written by the call itself.
    EXPECT_NEAR(object.transform().localScale.x, 1, 1e-4);
    anim.SetTrigger("Lean");
    engine.Frame(DT);
    EXPECT_EQ(anim.currentClip(), "Lean");
}

TEST_F(Animators, AnActiveCurveShowsAndHidesAnObjectAlsoOneThatStartsHidden) {
    GameObject& panel = CreateUIObject("Panel", &object);
    // Hidden before the clip starts, so the path lookup has to reach inactive children as well.
    panel.SetActive(false);
    anim.AddClip(AnimationClip::FromJson(R"({"name": "Open", "curves": [
        {"path": "Panel", "property": "active", "keys": [{"t": 0, "v": 1}]},
        {"path": "Label", "property": "active", "keys": [{"t": 0, "v": 1}, {"t": 0.2, "v": 1}, {"t": 0.3, "v": 0}]}]})"));
    anim.SetTrigger("Open");
    engine.Frame(DT);
    EXPECT_TRUE(panel.activeSelf()) << "found and shown while hidden";
    EXPECT_TRUE(label.gameObject().activeSelf());
    // Brings the clip to 0.3 seconds, where the label's curve has fallen from 1 to 0.
    engine.RunFrames(3, DT);
    EXPECT_FALSE(label.gameObject().activeSelf()) << "hidden once the curve drops below 0.5";
    EXPECT_TRUE(panel.activeSelf());
    // The active property takes a single number, so a vector value is refused.
    EXPECT_THROW(AnimationClip::FromJson(R"({"name": "A", "curves": [{"property": "active", "keys": [{"t": 0, "v": [1, 1, 1]}]}]})"),
                 std::runtime_error);
    // A number no double holds is JSON's own out-of-range error, not a parse error.
    EXPECT_THROW(AnimationClip::FromJson(R"({"name": "A", "curves": [{"property": "alpha", "keys": [{"t": 1e999}]}]})"),
                 std::runtime_error);
}

TEST(AnimationClip, ReadsFromJson) {
    AnimationClip clip = AnimationClip::FromJson(R"({"name": "Next", "loop": true, "curves": [
        {"path": "Left", "property": "localPosition", "keys": [{"t": 0.5, "v": [4, 5, 6]}, {"t": 0, "v": [1, 2, 3]}]},
        {"property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 2, "v": 1}]}]})");
    EXPECT_EQ(clip.name, "Next");
    EXPECT_TRUE(clip.loop);
    // A vector property is split into one curve per axis: three for the position and one for the
    // alpha.
    ASSERT_EQ(clip.curves.size(), 4u);
    EXPECT_EQ(clip.curves[0].path, "Left");
    EXPECT_EQ(clip.curves[1].property, AnimatedProperty::LocalPositionY);
    // The y values run from 2 at time 0 to 5 at 0.5, so halfway between them lies 3.5.
    EXPECT_FLOAT_EQ(clip.curves[1].Evaluate(0.25f), 3.5f) << "keys sorted by time";
    // Outside its keys a curve holds its end values: 3 before the first and 6 after the last.
    EXPECT_FLOAT_EQ(clip.curves[2].Evaluate(-1), 3);
    EXPECT_FLOAT_EQ(clip.curves[2].Evaluate(9), 6);
    // The clip is as long as its longest curve, here the alpha ending at 2 seconds.
    EXPECT_FLOAT_EQ(clip.Length(), 2);

    // Each text breaks one rule: syntax, a missing name or curve list, an unknown property, a
    // value of the wrong shape, a negative time, or a wrong type for loop, next or restart.
    const char* bad[] = {
        "{",
        R"({"curves": []})",
        R"({"name": "A"})",
        R"({"name": "A", "curves": [{"property": "rotation", "keys": []}]})",
        R"({"name": "A", "curves": [{"property": "alpha", "keys": [{"t": 0, "v": [1, 2, 3]}]}]})",
        R"({"name": "A", "curves": [{"property": "localScale", "keys": [{"t": 0, "v": 1}]}]})",
        R"({"name": "A", "curves": [{"property": "alpha", "keys": [{"t": -1, "v": 1}]}]})",
        R"({"name": "A", "loop": 1, "curves": []})",
        R"({"name": "A", "next": 1, "curves": []})",
        R"({"name": "A", "restart": "no", "curves": []})",
    };
    for (const char* json : bad) EXPECT_THROW(AnimationClip::FromJson(json), std::runtime_error) << json;
}

TEST(AnimationClip, ReadsASetOfClips) {
    auto clips = AnimationClip::ListFromJson(R"({"clips": [
        {"name": "Flip", "curves": [{"path": "Main", "property": "localEulerAngles",
                                      "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.4, "v": [360, 0, 0]}]}]},
        {"name": "Pop", "next": "Flip", "restart": false, "curves": []}]})");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "Flip");
    ASSERT_EQ(clips[0].curves.size(), 3u);
    EXPECT_EQ(clips[0].curves[0].property, AnimatedProperty::LocalEulerAnglesX);
    // Angles are interpolated as plain numbers, so halfway from 0 to 360 is 180; treated as
    // orientations, the two keys would be equal and nothing would turn.
    EXPECT_FLOAT_EQ(clips[0].curves[0].Evaluate(0.2f), 180);
    EXPECT_EQ(clips[1].name, "Pop");
    EXPECT_EQ(clips[1].next, "Flip");
    EXPECT_FALSE(clips[1].restartOnTrigger);
    // Clips restart on their own trigger unless the JSON says otherwise.
    EXPECT_TRUE(clips[0].restartOnTrigger);
    // The top level must be an object, its clips an array, and a faulty clip inside the list fails
    // the whole read.
    for (const char* json : {"[]", R"({"clips": {}})", R"({"clips": [{"curves": []}]})"})
        EXPECT_THROW(AnimationClip::ListFromJson(json), std::runtime_error) << json;
}

}  // namespace
}  // namespace prism
