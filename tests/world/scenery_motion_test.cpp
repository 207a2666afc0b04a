/*
 * Checks the components that move scenery: RepeatScenery scrolling tiles past the player,
 * MovingGameItem sliding for a span of time, Rotator spinning about its own axes and Revolution
 * circling a pivot. Small scene structs build one object with known numbers, so a test sets
 * fields, runs a counted number of frames and compares the position or rotation with hand
 * arithmetic. A frame of FRAME, 0.02 s, holds one physics step; frames of 0.04 s hold two, which
 * separates step-based from frame-based motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "world/moving_game_item.hpp"
#include "world/repeat_scenery.hpp"
#include "world/revolution.hpp"
#include "world/rotator.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A tile of the given collider length and scale, with the player running at 25 (0.5 per physics step).
struct TileScene : WorldScene {
    GameObject& tile = GameObject::Create("Tile");
    TileScene(float colliderLength, float scaleZ = 1) {
        tile.transform().localScale = {1, 1, scaleZ};
        tile.AddComponent<BoxCollider>().size = {4, 1, colliderLength};
        tile.AddComponent<RepeatScenery>();
        player->SetCurrentSpeed({3, 4, 25});
    }
    // Sets x to 1 and y to 2 so that callers can check that the step left both alone, although the
    // player's speed has x and y parts.
    float ZAfterOneStep(float z) {
        tile.transform().SetPosition({1, 2, z});
        Frames(1);
        return tile.transform().position().z;
    }
};

// For z -49.9 the step gives -50.4, which is past -50, so the tile lands on 50 and not on 49.6. In
// the last case a collider of 25 scaled by 2 is 50 long in the world, so the same start wraps at
// the same place.
TEST(RepeatScenery, ScrollsBackAtThePlayersSpeedAndWrapsExactlyToPlusLength) {
    struct Case {
        float length, scaleZ, z, expected;
    };
    const Case cases[] = {
        {50, 1, 10, 9.5f},
        {50, 1, -49.9f, 50},  // past -50 by 0.4: lands on +50, the overshoot dropped
        {50, 1, -49.5f, -50},  // exactly -50 is not past it
        {25, 2, -49.9f, 50},   // the length is the collider's world size
    };
    for (const Case& c : cases) {
        TileScene s(c.length, c.scaleZ);
        EXPECT_FLOAT_EQ(s.ZAfterOneStep(c.z), c.expected) << "length " << c.length << " scale " << c.scaleZ << " z " << c.z;
        EXPECT_FLOAT_EQ(s.tile.transform().position().x, 1);
        EXPECT_FLOAT_EQ(s.tile.transform().position().y, 2);
    }
}

TEST(RepeatScenery, MovesOncePerPhysicsStepAndNotWithoutAPlayer) {
    TileScene s(50);
    s.tile.transform().SetPosition({0, 0, 40});
    // Five frames of 0.04 s are 0.2 s, or ten steps of 0.5, taking z from 40 to 35. One such step
    // per frame would end at 37.5.
    s.engine.RunFrames(5, 0.04f);  // ten physics steps
    EXPECT_NEAR(s.tile.transform().position().z, 35, 1e-4);

    s.controller->player = nullptr;
    s.Frames(5);
    EXPECT_NEAR(s.tile.transform().position().z, 35, 1e-4);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST(RepeatScenery, ATileWithoutBoxColliderIsReportedOnceAndStaysPut) {
    WorldScene s;
    s.player->SetCurrentSpeed({0, 0, 25});
    GameObject& tile = GameObject::Create("Tile");
    tile.transform().SetPosition({0, 0, 10});
    auto& scenery = tile.AddComponent<RepeatScenery>();
    s.Frames(10);
    EXPECT_EQ(tile.transform().position().z, 10);
    EXPECT_FALSE(scenery.enabled());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "no BoxCollider"));
}

TEST(RepeatScenery, ASceneWithoutGameControllerIsReportedOnce) {
    // A bare Engine takes the place of WorldScene, which would supply a controller. The tile has
    // its BoxCollider, so that the missing controller is the fault being reported.
    Engine engine;
    GameObject& tile = GameObject::Create("Tile");
    tile.AddComponent<BoxCollider>();
    auto& scenery = tile.AddComponent<RepeatScenery>();
    engine.RunFrames(10, FRAME);
    EXPECT_FALSE(scenery.enabled());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
}

struct MovingItemScene : WorldScene {
    GameObject& object = GameObject::Create("Item");
    MovingGameItem& item = object.AddComponent<MovingGameItem>();
    MovingItemScene() { item.speed = {1, 0, 0}; }
    float X() const { return object.transform().position().x; }
};

TEST(MovingGameItem, MovesBetweenStartAndStopTimeThenSwitchesItselfOff) {
    MovingItemScene s;
    s.item.startMovingTime = 1;
    s.item.stopMovingTime = 3;
    s.Frames(40);  // 0.8 s
    EXPECT_EQ(s.X(), 0);
    s.Frames(210);  // to 5 s
    // Moving from 1 s to 3 s at one unit per second covers 2 units; the tolerance allows one
    // frame's 0.02 either way for where the limits fall between frames.
    EXPECT_NEAR(s.X(), 2, 0.021f);
    EXPECT_FALSE(s.item.enabled());

    // Its clock is not reset: enabled again, it switches off at once.
    s.item.SetEnabled(true);
    const float x = s.X();
    s.Frames(5);
    EXPECT_EQ(s.X(), x);
    EXPECT_FALSE(s.item.enabled());
}

TEST(MovingGameItem, WithoutStopTimeMovesForever) {
    MovingItemScene s;
    s.Frames(1000);  // 20 s
    EXPECT_NEAR(s.X(), 20, 1e-2);
    EXPECT_TRUE(s.item.enabled());
}

// In 1 s there are 25 frames of 0.04 s and 50 physics steps of 0.02 s. Either sum is 1 unit; a
// physics variant that used the frame's length would reach 2.
TEST(MovingGameItem, EveryUpdateTypeMovesByItsOwnFrameTime) {
    for (auto type : {MovingGameItem::UpdateType::PhysicsStep, MovingGameItem::UpdateType::EveryFrame,
                      MovingGameItem::UpdateType::AfterFrame}) {
        MovingItemScene s;
        s.item.updateType = type;
        s.engine.RunFrames(25, 0.04f);  // 1 s, two physics steps a frame
        EXPECT_NEAR(s.X(), 1, 1e-4) << "update type " << int(type);
    }
}

// Reads the item's position in its own frame update, after the item's object was made.
struct PositionProbe : Component {
    Ref<GameObject> watched;
    float seenX = -1;
    void Update() override { seenX = watched->transform().position().x; }
};

TEST(MovingGameItem, AfterFrameMovesOnlyOnceEveryFrameUpdateHasRun) {
    for (auto [type, seenAfterOneFrame] : {std::pair{MovingGameItem::UpdateType::EveryFrame, FRAME},
                                           std::pair{MovingGameItem::UpdateType::AfterFrame, 0.0f}}) {
        MovingItemScene s;
        s.item.updateType = type;
        // Made after the item, so its Update follows the item's: it sees 0.02 if the item moves in
        // its own Update, and 0 if the item waits until the frame updates are done.
        auto& probe = GameObject::Create("Probe").AddComponent<PositionProbe>();
        probe.watched = &s.object;
        s.Frames(1);
        EXPECT_NEAR(probe.seenX, seenAfterOneFrame, 1e-6) << "update type " << int(type);
    }
}

TEST(Rotator, SpinsAboutItsOwnAxesAtRateTimesSpeed) {
    WorldScene s;
    GameObject& o = GameObject::Create("Spinner");
    const Quat tilted = Quat::Euler(90, 0, 0);
    o.transform().SetRotation(tilted);
    auto& rotator = o.AddComponent<Rotator>();
    rotator.rotation = {0, 45, 0};
    rotator.speed = 2;
    s.Frames(50);  // 1 s: 90 degrees about the object's own y
    // Multiplying on the right turns about the object's own y, 45 * 2 = 90 degrees in 1 s; on the
    // left it would turn about the world's y. Comparing forward and up fixes the whole rotation,
    // whatever the quaternion's sign.
    const Quat expected = tilted * Quat::AngleAxis(90, Vec3::up());
    ExpectNear(o.transform().rotation() * Vec3::forward(), expected * Vec3::forward());
    ExpectNear(o.transform().rotation() * Vec3::up(), expected * Vec3::up());
}

struct RevolutionScene : WorldScene {
    GameObject& pivot = GameObject::Create("Pivot");
    GameObject& moon = GameObject::Create("Moon");
    Revolution& revolution = moon.AddComponent<Revolution>();
    RevolutionScene() {
        pivot.transform().SetPosition({1, 1, 1});
        moon.transform().SetPosition({6, 1, 1});
        revolution.center = &pivot;
    }
    // Degrees the moon has turned about z (the default axis) around the pivot.
    float Turned() const {
        const Vec3 d = moon.transform().position() - pivot.transform().position();
        return std::atan2(d.y, d.x) * RAD2DEG;
    }
};

// The rate is not cut down to whole degrees: 1.5 gives 15 in ten frames. A rate smaller than 1 in
// size stops the motion altogether, even with an addition of 5.
TEST(Revolution, TurnsByItsWholeDegreesPerFrameOnly) {
    struct Case {
        float degree, addition;
        bool reverse;
        float after10Frames;
    };
    const Case cases[] = {
        {0.8f, 0, false, 0},      // a rate below 1 moves nothing
        {-0.9f, 5, false, 0},     // neither does the addition on its own
        {1.5f, 0, false, 15},
        {1.5f, 0.5f, false, 20},  // an addition below 1 is not scaled at random
        {1.5f, 0, true, -15},
        {-2, 0, false, -20},
    };
    for (const Case& c : cases) {
        RevolutionScene s;
        s.revolution.autoRevolutionDegree = c.degree;
        s.revolution.autoRevolutionDegreeAddtion = c.addition;
        s.revolution.reverse = c.reverse;
        s.Frames(10);
        EXPECT_NEAR(s.Turned(), c.after10Frames, 1e-3) << "degree " << c.degree << " addition " << c.addition;
        EXPECT_NEAR(Vec3::Distance(s.moon.transform().position(), s.pivot.transform().position()), 5, 1e-4);
    }
}

TEST(Revolution, TurnsItsOrientationWithItsPositionAroundAnyWorldAxis) {
    RevolutionScene s;
    s.revolution.axis = {0, 2, 0};  // only the direction counts
    s.revolution.MoveAngle(90);
    const Quat turn = Quat::AngleAxis(90, Vec3::up());
    ExpectNear(s.moon.transform().position(), Vec3{1, 1, 1} + turn * Vec3{5, 0, 0});
    ExpectNear(s.moon.transform().rotation() * Vec3::forward(), turn * Vec3::forward());

    // A zero axis gives no direction to turn about, so the call must leave the moon as it was. The
    // null center below has to do the same.
    s.revolution.axis = Vec3::zero();
    s.revolution.MoveAngle(90);
    ExpectNear(s.moon.transform().rotation() * Vec3::forward(), turn * Vec3::forward());
    s.revolution.center = nullptr;
    s.revolution.axis = Vec3::up();
    s.revolution.MoveAngle(90);
    ExpectNear(s.moon.transform().position(), Vec3{1, 1, 1} + turn * Vec3{5, 0, 0});
}

TEST(Revolution, ScalesAWholeAdditionOnceByARandomFactor) {
    RevolutionScene s;
    s.revolution.autoRevolutionDegree = 1.5f;
    s.revolution.autoRevolutionDegreeAddtion = 2;
    s.Frames(1);
    const float perFrame = s.Turned();
    EXPECT_GE(perFrame, 1.5f);
    EXPECT_LE(perFrame, 3.5f);
    // After the first frame the field holds the scaled addition, which is why it equals the turn
    // beyond the base rate of 1.5.
    EXPECT_NEAR(s.revolution.autoRevolutionDegreeAddtion, perFrame - 1.5f, 1e-3);
    s.Frames(2);
    EXPECT_NEAR(s.Turned(), 3 * perFrame, 1e-3) << "the factor is drawn once";
}

TEST(Revolution, StandsStillWhileTheGameIsPaused) {
    RevolutionScene s;
    s.revolution.autoRevolutionDegree = 3;
    s.Frames(2);
    Time::SetTimeScale(0);
    // The turn is counted per frame and not per second, so the pause has to be respected
    // explicitly: these ten frames would otherwise add 30 degrees.
    s.Frames(10);
    EXPECT_NEAR(s.Turned(), 6, 1e-3);
    Time::SetTimeScale(1);
    s.Frames(1);
    EXPECT_NEAR(s.Turned(), 9, 1e-3);
}

TEST(Revolution, SwitchesItselfOffAfterItsTimeButTurnsInThatLastFrame) {
    RevolutionScene s;
    s.revolution.autoRevolutionDegree = 2;
    // Four frames make 0.08 s and five make 0.10 s, so the limit is passed in the fifth, which
    // still turns: 5 * 2 = 10 degrees.
    s.revolution.autoDisableAfterTime = 0.09f;
    s.Frames(10);
    EXPECT_FALSE(s.revolution.enabled());
    EXPECT_NEAR(s.Turned(), 10, 1e-3) << "five frames: 0.09 s runs out in the fifth";
}

TEST(Revolution, RandomReverseTurnsEitherWayAboutEvenly) {
    WorldScene s(11);
    GameObject& pivot = GameObject::Create("Pivot");
    std::vector<Revolution*> revolutions;
    for (int i = 0; i < 990; ++i) {
        auto& r = GameObject::Create("Moon").AddComponent<Revolution>();
        r.center = &pivot;
        r.randomReverse = true;
        revolutions.push_back(&r);
    }
    s.Frames(1);
    int reversed = 0;
    for (const Revolution* r : revolutions) reversed += r->reverse;
    // 990 draws at 49/99 average 490 with a standard deviation of about 16, so 60 is nearly four
    // of them; the seed is fixed at 11.
    EXPECT_NEAR(reversed, 490, 60);  // 49 chances in 99
}

}  // namespace
}  // namespace prism::test
