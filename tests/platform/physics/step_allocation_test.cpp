// Once warm, a physics step allocates nothing, contacts and triggers included.
#include <gtest/gtest.h>

#include "allocation_counter.hpp"
#include "physics_scene.hpp"


namespace prism {
namespace {

struct Counter : Component {
    int contacts = 0;
    int triggers = 0;
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    void OnTriggerEnter(Collider&) override { ++triggers; }
};

TEST(StepAllocation, WarmStepsAllocateNothing) {
    Engine engine;
    // A road of a few hundred colliders: pieces, a coin on each, scenery beside.
    for (int i = 0; i < 100; ++i) {
        float z = 10.0f * float(i);
        test::MakeStatic("Road", {0, -0.25f, z + 5}, {4, 0.5f, 10}, nullptr);
        test::MakeStatic("Coin", {0, 0.5f, z + 5}, {0.5f, 0.5f, 0.5f}, nullptr, true);
        test::MakeStatic("Tree", {6, 1, z + 3}, {1, 2, 1}, nullptr);
    }
    Rigidbody& body = test::MakeBody("Body", {0, 0.5f, 1}, nullptr);
    body.gameObject().AddComponent<test::Mover>(Vec3{0, 0, 0.2f});
    auto& counter = body.gameObject().AddComponent<Counter>();
    engine.RunFrames(100, Time::FIXED_DELTA_TIME);

    const int contactsBefore = counter.contacts, triggersBefore = counter.triggers;
    test::AllocationCounter::Start();
    engine.RunFrames(400, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(test::AllocationCounter::Stop(), 0);
    EXPECT_EQ(counter.contacts - contactsBefore, 8) << "a new road piece every 50 steps";
    EXPECT_EQ(counter.triggers - triggersBefore, 8);
}

}  // namespace
}  // namespace prism
