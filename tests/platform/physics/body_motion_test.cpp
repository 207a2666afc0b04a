// A body moving through a world of static boxes: where it ends up and which
// contacts begin, over many fixed steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.hpp"

namespace prism {
namespace {
using test::MakeBody;
using test::MakeStatic;
using test::Mover;
using test::SeenBy;

// The size is the full extent along each axis, so a box 0.5 thick centred at y = -0.25 has its top
// at y = 0.
struct StaticBox {
    const char* name;
    Vec3 center;
    Vec3 size;
};

// One run: the static boxes, how the body starts and is driven, and what must come out. Velocity
// goes through the physics step, while codeStep is applied by a Mover component. An entry such as
// "Body>Floor:+y" names the listener, then the other object, then the contact direction pointing
// from the other towards the listener, so the floor's own entry for the same contact ends in -y.
struct MotionCase {
    const char* name;
    std::vector<StaticBox> world;
    Vec3 start;
    Vec3 velocity;
    Vec3 codeStep;  // moved by code each step, as the player runs
    bool gravity;
    int steps;
    std::vector<std::string> begins;  // seen by the body, in order
    Vec3 finalPosition;
    float tolerance;
};

// Floors are 0.5 thick with their top at y = 0; the unit body rests at y = 0.5.
const Vec3 FLOOR_SIZE{10, 0.5f, 10};

// Lays pieces end to end along z with their tops at y = 0. Road(-5, 10, 3) centres them at z = 0,
// 10 and 20 and so covers -5 to 25. There are four names, so pieces must not exceed 4.
std::vector<StaticBox> Road(float startZ, float pieceLength, int pieces) {
    static const char* NAMES[] = {"A", "B", "C", "D"};
    std::vector<StaticBox> road;
    for (int i = 0; i < pieces; ++i)
        road.push_back({NAMES[i], {0, -0.25f, startZ + pieceLength * (float(i) + 0.5f)}, {4, 0.5f, pieceLength}});
    return road;
}

std::vector<StaticBox> With(std::vector<StaticBox> a, std::vector<StaticBox> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BodyMotion : public testing::TestWithParam<MotionCase> {};

// Runs one case from the table. The log is declared before the engine because the objects made
// below are given its address, and locals are destroyed in reverse order.
TEST_P(BodyMotion, EndsWhereExpectedWithTheseBegins) {
    const MotionCase& c = GetParam();
    std::vector<std::string> log;
    Engine engine;
    for (const StaticBox& b : c.world) MakeStatic(b.name, b.center, b.size, &log);
    Rigidbody& body = MakeBody("Body", c.start, &log);
    body.velocity = c.velocity;
    body.useGravity = c.gravity;
    // Cases with a zero codeStep get no Mover at all, so their motion comes from velocity and
    // gravity alone.
    if (c.codeStep != Vec3::zero()) body.gameObject().AddComponent<Mover>(c.codeStep);

    // The frame time equals the fixed step, so each frame advances physics by one step and c.steps
    // counts physics steps.
    engine.RunFrames(c.steps, Time::FIXED_DELTA_TIME);

    // The whole list is compared, so a repeated begin, an extra one or a wrong order fails as well
    // as a missing one.
    EXPECT_EQ(SeenBy(log, "Body"), c.begins);
    Vec3 p = body.position();
    EXPECT_NEAR(p.x, c.finalPosition.x, c.tolerance);
    EXPECT_NEAR(p.y, c.finalPosition.y, c.tolerance);
    EXPECT_NEAR(p.z, c.finalPosition.z, c.tolerance);
}

const Vec3 BLOCK_SIZE = Vec3::one();

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMotion,
    testing::Values(
        MotionCase{"LandsOnFloor", {{"Floor", {0, -0.25f, 0}, FLOOR_SIZE}}, {0, 2, 0}, {}, {}, true, 100,
                   {"Body>Floor:+y"}, {0, 0.5f, 0}, 1e-3f},
        MotionCase{"RestsWithOneBegin", {{"Floor", {0, -0.25f, 0}, FLOOR_SIZE}}, {0, 0.5f, 0}, {}, {}, true, 300,
                   {"Body>Floor:+y"}, {0, 0.5f, 0}, 1e-3f},
        MotionCase{"FallsAt60OntoHalfUnitFloor", {{"Floor", {0, -0.25f, 0}, FLOOR_SIZE}}, {0, 3, 0}, {0, -60, 0},
                   {}, true, 20, {"Body>Floor:+y"}, {0, 0.5f, 0}, 1e-3f},
        MotionCase{"FallsAt400OntoThinFloor", {{"Floor", {0, -0.05f, 0}, {10, 0.1f, 10}}}, {0, 30, 0},
                   {0, -400, 0}, {}, true, 20, {"Body>Floor:+y"}, {0, 0.5f, 0}, 1e-3f},
        MotionCase{"RunsAcrossSeamsByCode", Road(-5, 10, 3), {0, 0.5f, 0}, {}, {0, 0, 0.2f}, true, 90,
                   {"Body>A:+y", "Body>B:+y", "Body>C:+y"}, {0, 0.5f, 18}, 1e-3f},
        MotionCase{"RunsAcrossSeamsByVelocity", Road(-5, 10, 3), {0, 0.5f, 0}, {0, 0, 10}, {}, true, 90,
                   {"Body>A:+y", "Body>B:+y", "Body>C:+y"}, {0, 0.5f, 18}, 1e-3f},
        // Odd piece lengths far down the road, where float rounding leaves
        // the pieces' edges a hair apart or a hair overlapping.
        MotionCase{"RunsAcrossRoundedSeamsFarAway", Road(4000.05f, 7.3f, 4), {0, 0.5f, 4001}, {}, {0, 0, 0.2f},
                   true, 130, {"Body>A:+y", "Body>B:+y", "Body>C:+y", "Body>D:+y"}, {0, 0.5f, 4027}, 0.05f},
        // The next piece sits a hair higher (as placement rounding leaves it)
        // and the body's front enters it by less than that hair.
        MotionCase{"RunsOntoAHairHigherPiece",
                   {{"A", {0, -0.25f, 0}, {4, 0.5f, 10}}, {"B", {0, -0.2495f, 10}, {4, 0.5f, 10}}},
                   {0, 0.5f, -0.4999f}, {}, {0, 0, 0.2f}, true, 40, {"Body>A:+y", "Body>B:+y"},
                   {0, 0.5005f, 7.5001f}, 1e-3f},
        // Takes off at once and comes down straddling the seam at z = 5.
        MotionCase{"LandsAcrossSeam", Road(-5, 10, 2), {0, 0.5f, -3.15f}, {0, 4, 0}, {0, 0, 0.2f}, true, 60,
                   {"Body>A:+y", "Body>B:+y"}, {0, 0.5f, 8.85f}, 1e-3f},
        MotionCase{"HitsBlockSideByCode",
                   With({{"Floor", {0, -0.25f, 20}, {4, 0.5f, 50}}}, {{"Block", {0, 0.5f, 5}, BLOCK_SIZE}}),
                   {0, 0.5f, 0}, {}, {0, 0, 0.2f}, true, 60, {"Body>Floor:+y", "Body>Block:-z"}, {0, 0.5f, 4},
                   1e-3f},
        MotionCase{"HitsBlockSideByVelocity",
                   With({{"Floor", {0, -0.25f, 20}, {4, 0.5f, 50}}}, {{"Block", {0, 0.5f, 5}, BLOCK_SIZE}}),
                   {0, 0.5f, 0}, {0, 0, 10}, {}, true, 60, {"Body>Floor:+y", "Body>Block:-z"}, {0, 0.5f, 4},
                   1e-3f},
        MotionCase{"DoesNotTunnelThroughBlockAt100", {{"Block", {0, 0, 5}, BLOCK_SIZE}}, {0, 0, -20}, {0, 0, 100},
                   {}, false, 30, {"Body>Block:-z"}, {0, 0, 4}, 1e-3f},
        MotionCase{"StopsUnderCeiling", {{"Ceiling", {0, 2.5f, 0}, BLOCK_SIZE}}, {0, 0, 0}, {0, 10, 0}, {}, false,
                   20, {"Body>Ceiling:-y"}, {0, 1.5f, 0}, 1e-3f},
        MotionCase{"StopsAtWallWhenMovedSideways", {{"Wall", {2.5f, 0, 0}, BLOCK_SIZE}}, {0, 0, 0}, {},
                   {0.1f, 0, 0}, false, 30, {"Body>Wall:-x"}, {1.5f, 0, 0}, 1e-3f}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

// The wall's near face is at z = 4.5, so the body's centre stops at 4. Along y it goes on at 1
// unit a second for 20 steps of 0.02, which makes 0.4. Gravity is off so that the y velocity can
// be compared exactly.
TEST(BodyMotion, SideHitCancelsTheVelocityOnThatAxisOnly) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Wall", {0, 0, 5}, {4, 4, 1}, &log);
    Rigidbody& body = MakeBody("Body", {0, 0, 0}, &log);
    body.useGravity = false;
    body.velocity = {0, 1, 20};
    engine.RunFrames(20, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(body.velocity.z, 0);
    EXPECT_EQ(body.velocity.y, 1) << "sliding along the wall keeps the other axes";
    EXPECT_NEAR(body.position().z, 4, 1e-3f);
    EXPECT_NEAR(body.position().y, 0.4f, 1e-3f);
}

TEST(BodyMotion, LeavingAndTouchingAgainIsANewBegin) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, FLOOR_SIZE, &log);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    // Lets the body settle first, so that the jump below starts from a contact that has already
    // begun and been logged once.
    engine.RunFrames(20, Time::FIXED_DELTA_TIME);
    ASSERT_EQ(SeenBy(log, "Body").size(), 1u);
    body.velocity = {0, 5, 0};
    // Five steps at a starting speed of 5 lift the body by a little over 0.4, clear of the floor,
    // and leaving adds no entry to the log. The whole flight takes about 2 × 5 / 9.81, roughly one
    // second, so the 100 steps that follow are enough to land and rest.
    engine.RunFrames(5, Time::FIXED_DELTA_TIME);
    EXPECT_GT(body.position().y, 0.6f) << "in the air";
    EXPECT_EQ(SeenBy(log, "Body").size(), 1u);
    engine.RunFrames(100, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y", "Body>Floor:+y"}));
    EXPECT_EQ(SeenBy(log, "Floor"), (std::vector<std::string>{"Floor>Body:-y", "Floor>Body:-y"}));
}

TEST(BodyMotion, KinematicBodyMovesOnlyByCodeAndStillReportsContacts) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, FLOOR_SIZE, &log);
    MakeStatic("Coin", {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, &log, true);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    // Set before the first step, as gravity would otherwise act on the body.
    body.isKinematic = true;
    body.velocity = {0, -50, 0};
    engine.RunFrames(10, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(body.position(), (Vec3{0, 0.5f, 0})) << "neither gravity nor velocity moves it";
    // At this height the unit body spans y from -0.25 to 0.75, which puts it 0.25 deep in the
    // floor and across the coin. A dynamic body would be pushed up here; this one has to stay
    // exactly where code put it.
    body.SetPosition({0, 0.25f, 3});  // into the floor and the coin
    engine.RunFrames(3, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(body.position(), (Vec3{0, 0.25f, 3})) << "nothing pushes a kinematic body out";
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y", "Body~Coin"}));
}

// The platform is 0.5 thick around y = 0, so its top is at 0.25 and the unit body rests at 0.25 +
// 0.5 = 0.75. Being a body itself, the platform also shows that contacts between two bodies reach
// both sides.
TEST(BodyMotion, DynamicBodyLandsOnAKinematicPlatform) {
    std::vector<std::string> log;
    Engine engine;
    Rigidbody& platform = MakeBody("Platform", {0, 0, 0}, &log, {4, 0.5f, 4});
    platform.isKinematic = true;
    Rigidbody& body = MakeBody("Body", {0, 2, 0}, &log);
    engine.RunFrames(60, Time::FIXED_DELTA_TIME);
    EXPECT_NEAR(body.position().y, 0.75f, 1e-3f);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Platform:+y"}));
    EXPECT_EQ(SeenBy(log, "Platform"), (std::vector<std::string>{"Platform>Body:-y"}));
}

TEST(BodyMotion, StaticColliderMovedByCodeIsWhereCodePutIt) {
    std::vector<std::string> log;
    Engine engine;
    GameObject& piece = MakeStatic("Piece", {0, -0.25f, 0}, FLOOR_SIZE, &log);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    engine.RunFrames(5, Time::FIXED_DELTA_TIME);
    // Recycled: the piece goes far ahead, and the body falls.
    piece.transform().SetPosition({0, -0.25f, 500});
    // Speed grows before position moves, so ten steps from rest fall by 9.81 × 0.02 × 0.02 × (1 +
    // 2 + ... + 10), about 0.216, and take the body from 0.5 to about 0.284. A collider still felt
    // at its old place would hold it at 0.5.
    engine.RunFrames(10, Time::FIXED_DELTA_TIME);
    EXPECT_LT(body.position().y, 0.3f);
    // Placed again under the falling body: it lands on the piece anew.
    piece.transform().SetPosition({0, body.position().y - 3, 0});
    engine.RunFrames(60, Time::FIXED_DELTA_TIME);
    // The offset is half the piece's thickness, 0.25, plus half the body's height, 0.5.
    EXPECT_NEAR(body.position().y, piece.transform().position().y + 0.75f, 1e-3f);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Piece:+y", "Body>Piece:+y"}));
}

struct PushOutCase {
    const char* name;
    Vec3 blockCenter;  // a unit block placed over the unit body resting at (0, 0.5, 0)
    Vec3 finalPosition;
    std::string begin;
};

class PushOut : public testing::TestWithParam<PushOutCase> {};

// Boxes that already overlap have to be separated along the axis on which they overlap least, and
// the begin must report that same direction.
TEST_P(PushOut, BlockPlacedOverTheBodyPushesItOutAlongTheShortestWay) {
    const PushOutCase& c = GetParam();
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, {4, 0.5f, 40}, &log);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    // The body touches the floor before the block exists, which fixes the order of the two begins
    // compared at the end.
    engine.RunFrames(2, Time::FIXED_DELTA_TIME);
    MakeStatic("Block", c.blockCenter, Vec3::one(), &log);
    engine.RunFrames(2, Time::FIXED_DELTA_TIME);
    Vec3 p = body.position();
    EXPECT_NEAR(p.x, c.finalPosition.x, 1e-3f);
    EXPECT_NEAR(p.y, c.finalPosition.y, 1e-3f);
    EXPECT_NEAR(p.z, c.finalPosition.z, 1e-3f);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y", c.begin}));
}

// The body starts out spanning -0.5 to 0.5 in x and z, and 0 to 1 in y. In "Backwards" the block
// begins at z = 0.3, so the overlap is 0.2 along z against 1 along x and y, and the body moves to
// z = -0.2. In "Sideways" it is 0.1 along x against 0.9 along y. In "EqualDepthsStandsOnTop" the
// block's top is at y = 0.25 and its near face at z = 0.25, so both overlaps are 0.25 and the tie
// goes to y, lifting the body to 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushOut,
    testing::Values(PushOutCase{"Backwards", {0, 0.5f, 0.8f}, {0, 0.5f, -0.2f}, "Body>Block:-z"},
                    PushOutCase{"Sideways", {0.9f, 0.6f, 0}, {-0.1f, 0.5f, 0}, "Body>Block:-x"},
                    // As deep along y as along z: the body ends up standing on the block.
                    PushOutCase{"EqualDepthsStandsOnTop", {0, -0.25f, 0.75f}, {0, 0.75f, 0}, "Body>Block:+y"}),
    [](const testing::TestParamInfo<PushOutCase>& info) { return std::string(info.param.name); });

TEST(BodyMotion, ChildCollidersWithoutTheirOwnBodyMoveWithTheBody) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, FLOOR_SIZE, &log);
    Rigidbody& body = MakeBody("Body", {0, 3, 0}, &log);
    GameObject& feet = GameObject::Create("Feet", &body.gameObject());
    feet.transform().localPosition = {0, -1, 0};
    // The feet reach 1.5 below the body's centre: 1 for the offset and 0.5 for half their height.
    // The body's own box ends 0.5 below the centre, so the feet touch first and hold the body at y
    // = 1.5.
    test::AddBox(feet, Vec3::zero(), {0.5f, 1, 0.5f});
    feet.AddComponent<test::Probe>(&log);
    // A child with a body of its own is not part of the compound.
    Rigidbody& loose = MakeBody("Loose", {3, 3, 0}, &log);
    // Parented after it has its own Rigidbody, this object must keep falling by itself. It comes
    // to rest at y = 0.5 while its parent stops at 1.5.
    loose.gameObject().SetParent(&body.gameObject());
    engine.RunFrames(100, Time::FIXED_DELTA_TIME);
    EXPECT_NEAR(body.position().y, 1.5f, 1e-3f) << "the feet stand on the floor";
    EXPECT_EQ(SeenBy(log, "Feet"), (std::vector<std::string>{"Feet>Floor:+y"}));
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y"}))
        << "the body's object hears of its child collider's contacts";
    std::vector<std::string> floorSaw = SeenBy(log, "Floor");
    // The feet and the loose body land independently, so the test does not fix which begin comes
    // first. The floor is told of Feet, the object that holds the collider, and not of the body
    // above it.
    std::sort(floorSaw.begin(), floorSaw.end());
    EXPECT_EQ(floorSaw, (std::vector<std::string>{"Floor>Feet:-y", "Floor>Loose:-y"}));
    EXPECT_NEAR(loose.position().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace prism
