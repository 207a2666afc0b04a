// Forces, gravity and the step's integration of a single body.
#include <gtest/gtest.h>

#include <stdexcept>

#include "physics_scene.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"

namespace prism {
namespace {

// One force on a body of the given mass, with the velocity it should add to what the body already
// has.
struct ImpulseCase {
    const char* name;
    float mass;
    ForceMode mode;
    Vec3 force;
    Vec3 velocityChange;
};

class Impulse : public testing::TestWithParam<ImpulseCase> {};

// No frame runs here, so AddForce itself must change the velocity at once. The body already rises
// at 6, which shows that the change is added to the old velocity and does not replace it.
TEST_P(Impulse, ChangesVelocityByItsMode) {
    const ImpulseCase& c = GetParam();
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.mass = c.mass;
    body.velocity = {0, 6, 0};
    body.AddForce(c.force, c.mode);
    EXPECT_NEAR(body.velocity.x, c.velocityChange.x, 1e-6f);
    EXPECT_NEAR(body.velocity.y, 6 + c.velocityChange.y, 1e-6f);
    EXPECT_NEAR(body.velocity.z, c.velocityChange.z, 1e-6f);
}

// Impulse divides the force by the mass: 4.9 upwards gives 2.45 at mass 2 and 19.6 at mass 0.25.
// VelocityChange keeps 4.9 even at mass 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Impulse,
    testing::Values(ImpulseCase{"UnitMass", 1, ForceMode::Impulse, {0, 4.9f, 0}, {0, 4.9f, 0}},
                    ImpulseCase{"HeavyBody", 2, ForceMode::Impulse, {0, 4.9f, 0}, {0, 2.45f, 0}},
                    ImpulseCase{"LightBody", 0.25f, ForceMode::Impulse, {1, 4.9f, -2}, {4, 19.6f, -8}},
                    ImpulseCase{"VelocityChangeIgnoresMass", 2, ForceMode::VelocityChange, {0, 4.9f, 0},
                                {0, 4.9f, 0}}),
    [](const testing::TestParamInfo<ImpulseCase>& info) { return std::string(info.param.name); });

// The refused call must leave the velocity as it was, not half changed or divided by zero.
TEST(Impulse, OnABodyWithoutPositiveMassIsAnError) {
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.mass = 0;
    EXPECT_THROW(body.AddForce({0, 1, 0}, ForceMode::Impulse), std::invalid_argument);
    EXPECT_EQ(body.velocity, Vec3::zero());
}

TEST(Gravity, DefaultsToEarthAndCanBeSetForTheWorld) {
    Engine engine;
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
    Physics::SetGravity({0, -4, 0});
    EXPECT_EQ(PhysicsWorld::Current().gravity, (Vec3{0, -4, 0}));
    Rigidbody& body = test::MakeBody("Body", {0, 10, 0}, nullptr);
    engine.Frame(Time::FIXED_DELTA_TIME);
    const float dt = Time::FIXED_DELTA_TIME;
    EXPECT_NEAR(body.velocity.y, -4 * dt, 1e-6f);
    EXPECT_NEAR(body.position().y, 10 - 4 * dt * dt, 1e-6f) << "the new velocity moves the body in the same step";
}

// A new engine makes its own world the current one, and its destruction at the end of the inner
// scope must bring back the outer world with the gravity set on it.
TEST(Gravity, EachEngineHasItsOwnWorld) {
    Engine outer;
    Physics::SetGravity({0, -1, 0});
    {
        Engine inner;
        EXPECT_EQ(Physics::gravity(), PhysicsWorld::DEFAULT_GRAVITY);
    }
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -1, 0}));
}

TEST(Integration, GravitySwitchedOffKeepsTheVelocity) {
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.useGravity = false;
    body.velocity = {1, 2, 3};
    // The 50 steps make up one second, so a speed of 3 along z ends at z = 3.
    engine.RunFrames(50, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(body.velocity, (Vec3{1, 2, 3}));
    EXPECT_NEAR(body.position().z, 3, 1e-4f);
}

TEST(Integration, VelocitySetInFixedUpdateActsInThatStep) {
    // A jump: the player sets the take-off velocity and the impulse in its FixedUpdate.
    struct Jumper : Component {
        void FixedUpdate() override {
            auto& rb = *gameObject().GetComponent<Rigidbody>();
            // The count is still 0 during the first step, which limits the jump to that step.
            if (Time::fixedStepCount() != 0) return;
            rb.velocity = {0, 6, 0};
            rb.AddForce({0, 4.9f, 0}, ForceMode::Impulse);
        }
    };
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.gameObject().AddComponent<Jumper>();
    engine.Frame(Time::FIXED_DELTA_TIME);
    const float dt = Time::FIXED_DELTA_TIME;
    // Take-off velocity and impulse add up to 6 + 4.9 = 10.9, and gravity then takes off one
    // step's share before the body moves. FixedUpdate must therefore run ahead of the integration.
    const float v = 10.9f - 9.81f * dt;
    EXPECT_NEAR(body.velocity.y, v, 1e-5f);
    EXPECT_NEAR(body.position().y, v * dt, 1e-5f);
}

TEST(Integration, AngularVelocityTurnsTheObject) {
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.useGravity = false;
    body.angularVelocity = {0, PI, 0};  // half a turn a second
    // Half a second at 180 degrees a second gives 90 degrees.
    engine.RunFrames(25, Time::FIXED_DELTA_TIME);
    EXPECT_NEAR(body.transform().eulerAngles().y, 90, 0.05f);
}

TEST(Integration, PositionWritesMoveTheObject) {
    Engine engine;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    Rigidbody& body = test::MakeBody("Body", Vec3::zero(), nullptr);
    body.gameObject().SetParent(&parent);
    // This is a world position: under a parent at x = 10, world x = 1 becomes local x = -9. It
    // applies without a step.
    body.SetPosition({1, 2, 3});
    EXPECT_EQ(body.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(body.transform().localPosition, (Vec3{-9, 2, 3}));
}

}  // namespace
}  // namespace prism
