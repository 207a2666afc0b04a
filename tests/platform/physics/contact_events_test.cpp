// Which contact and trigger begins are delivered, to whom, and how often.
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"

namespace prism {
namespace {
using test::Count;
using test::MakeBody;
using test::MakeStatic;
using test::Mover;
using test::Probe;
using test::SeenBy;

// A body running along a floor at the player's pace (0.2 per step along z).
struct RunnerWorld {
    // Declared before the engine and so destroyed after it, since the objects made below are given
    // its address.
    std::vector<std::string> log;
    Engine engine;
    Rigidbody* body = nullptr;
    RunnerWorld() {
        // Centred at z = 50 and 120 long, the floor runs from -10 to 110, enough for the runs in
        // these tests.
        MakeStatic("Floor", {0, -0.25f, 50}, {4, 0.5f, 120}, &log);
        body = &MakeBody("Body", {0, 0.5f, 0}, &log);
        body->gameObject().AddComponent<Mover>(Vec3{0, 0, 0.2f});
    }
    // Each frame lasts one fixed step, so n steps carry an unhindered runner 0.2 × n along z.
    void Steps(int n) { engine.RunFrames(n, Time::FIXED_DELTA_TIME); }
};

TEST(Triggers, EnterFiresOnceOnBothSidesWhileTheOverlapLasts) {
    RunnerWorld w;
    MakeStatic("Coin", {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, &w.log, true);
    // The coin and the body overlap while the body's z is between 2.25 and 3.75, which takes
    // several steps yet must give one begin. Forty steps end near z = 8, well beyond it.
    w.Steps(40);  // through the coin and out again
    EXPECT_EQ(Count(w.log, "Body~Coin"), 1);
    EXPECT_EQ(Count(w.log, "Coin~Body"), 1);
    EXPECT_GT(w.body->position().z, 7) << "a trigger stops nothing";
    // Back through it: a new overlap.
    w.body->gameObject().GetComponent<Mover>()->step = {0, 0, -0.2f};
    // Runs the same distance back, from about z = 8 to 0.
    w.Steps(40);
    EXPECT_EQ(Count(w.log, "Body~Coin"), 2);
}

TEST(Triggers, ABodysOwnTriggerOverlapsSolidsWithoutBeingStopped) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Block", {0, 0, 3}, Vec3::one(), &log);
    Rigidbody& sensor = MakeBody("Sensor", {0, 0, 0}, &log);
    // The trigger flag is on the moving side here, while the block is solid. One trigger in a pair
    // is enough to make it an overlap for both, which is why both logs use "~" and the sensor
    // covers its full 50 × 0.2 = 10 units.
    sensor.gameObject().GetComponent<BoxCollider>()->isTrigger = true;
    sensor.useGravity = false;
    sensor.velocity = {0, 0, 10};
    engine.RunFrames(50, Time::FIXED_DELTA_TIME);
    EXPECT_NEAR(sensor.position().z, 10, 1e-3f);
    EXPECT_EQ(SeenBy(log, "Sensor"), (std::vector<std::string>{"Sensor~Block"}));
    EXPECT_EQ(SeenBy(log, "Block"), (std::vector<std::string>{"Block~Sensor"}));
}

TEST(Triggers, AFastBodyDoesNotSkipAThinTrigger) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Zone", {0, -5, 0}, {10, 0.1f, 10}, &log, true);
    Rigidbody& body = MakeBody("Body", {0, 5, 0}, &log);
    body.velocity = {0, -300, 0};  // 6 units a step
    // The body goes from y = 5 to about -1 and then to about -7. At -1 its lower face is at -1.5
    // and at -7 its upper face is at -6.5, so neither position touches the zone around -5. Only a
    // test of the path between them finds it.
    engine.RunFrames(5, Time::FIXED_DELTA_TIME);
    EXPECT_LT(body.position().y, -10);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body~Zone"}));
}

// The two boxes share a centre and overlap throughout, but neither has a Rigidbody, and such a
// pair reports nothing.
TEST(Triggers, StaticCollidersDoNotTriggerEachOther) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Zone", {0, 0, 0}, {4, 4, 4}, &log, true);
    MakeStatic("Block", {0, 0, 0}, Vec3::one(), &log);
    engine.RunFrames(5, Time::FIXED_DELTA_TIME);
    EXPECT_TRUE(log.empty());
}

// Ways to take a collider out of the world before the body reaches it.
struct RemovalCase {
    const char* name;
    // The block is a child of the holder, so a case can act on the collider, on its object or on
    // the parent.
    std::function<void(GameObject& block, GameObject& holder)> remove;
};

class RemovedCollider : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemovedCollider, IsPassedThroughWithoutContacts) {
    RunnerWorld w;
    GameObject& holder = GameObject::Create("Holder");
    GameObject& block = MakeStatic("Block", {0, 0.5f, 3}, Vec3::one(), &w.log, false, &holder);
    // Done before the first step. The block's near face is at z = 2.5, which the body would reach
    // at z = 2 after ten steps, so the Destroy cases have frames in which to take effect.
    GetParam().remove(block, holder);
    w.Steps(40);
    EXPECT_GT(w.body->position().z, 7.9f);
    EXPECT_EQ(SeenBy(w.log, "Body"), (std::vector<std::string>{"Body>Floor:+y"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovedCollider,
    testing::Values(
        RemovalCase{"Disabled", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->SetEnabled(false); }},
        RemovalCase{"ObjectInactive", [](GameObject& b, GameObject&) { b.SetActive(false); }},
        RemovalCase{"ParentInactive", [](GameObject&, GameObject& h) { h.SetActive(false); }},
        RemovalCase{"ColliderDestroyed", [](GameObject& b, GameObject&) { Destroy(*b.GetComponent<BoxCollider>()); }},
        RemovalCase{"ParentDestroyed", [](GameObject&, GameObject& h) { Destroy(h); }},
        RemovalCase{"ParentDestroyedAtOnce", [](GameObject&, GameObject& h) { DestroyImmediate(h); }}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(Contacts, InactiveBodyNeitherMovesNorTouches) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    body.gameObject().SetActive(false);
    // Set while the object is inactive. The body must not move by it, and the unchanged position
    // below is compared exactly.
    body.velocity = {0, 0, 10};
    engine.RunFrames(10, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(body.position(), (Vec3{0, 0.5f, 0}));
    EXPECT_TRUE(log.empty());
    body.gameObject().SetActive(true);
    engine.RunFrames(1, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y"}));
}

TEST(Contacts, ReenablingAColliderUnderARestingBodyIsANewBegin) {
    std::vector<std::string> log;
    Engine engine;
    GameObject& floor = MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, &log);
    body.useGravity = false;  // stays put while the floor is gone
    engine.RunFrames(3, Time::FIXED_DELTA_TIME);
    floor.SetActive(false);
    // One step has to pass with the floor away, so that the pair is absent from the world for a
    // step before it returns. The body itself never moves, so the second begin can come only from
    // the collider's return.
    engine.RunFrames(1, Time::FIXED_DELTA_TIME);
    floor.SetActive(true);
    engine.RunFrames(3, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(Count(log, "Body>Floor:+y"), 2);
}

TEST(Contacts, CollisionCarriesTheOtherSideAndTheImpact) {
    std::vector<std::string> log;
    Engine engine;
    GameObject& floor = MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    floor.tag = "Ground";
    Rigidbody& body = MakeBody("Body", {0, 0.6f, 0}, &log);
    // The gap to the floor is 0.1 and the first step would move the body by about 0.2, so the
    // contact falls within the single frame run below.
    body.velocity = {0, -10, 0};
    struct TagReader : Component {
        std::string tag;
        const Collider* collider = nullptr;
        const Collider* mine = nullptr;
        // Stores addresses for the checks after the frame, which is sound because neither the
        // floor nor the body is destroyed in this test.
        void OnCollisionEnter(const Collision& c) override {
            if (c.CompareTag("Ground")) tag = c.gameObject.tag;
            collider = &c.collider;
            mine = &c.thisCollider;
        }
    };
    auto& reader = body.gameObject().AddComponent<TagReader>();
    engine.RunFrames(1, Time::FIXED_DELTA_TIME);
    EXPECT_EQ(reader.tag, "Ground");
    EXPECT_EQ(reader.collider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(reader.mine, body.gameObject().GetComponent<BoxCollider>());
    auto& bodySide = *body.gameObject().GetComponent<Probe>();
    auto& floorSide = *floor.GetComponent<Probe>();
    EXPECT_EQ(bodySide.lastRigidbody, nullptr) << "the floor is static";
    EXPECT_EQ(floorSide.lastRigidbody, &body);
    // Gravity is added to the speed before the contact is found, so the impact is -10 - 9.81 ×
    // 0.02 = -10.1962. Each side gets the velocity from its own point of view, hence the opposite
    // sign for the floor.
    const float impact = -10 - 9.81f * Time::FIXED_DELTA_TIME;
    EXPECT_NEAR(bodySide.lastRelativeVelocity.y, impact, 1e-4f);
    EXPECT_NEAR(floorSide.lastRelativeVelocity.y, -impact, 1e-4f);
}

TEST(Contacts, ArriveAfterTheStepsFixedUpdatesAndBeforeUpdate) {
    std::vector<std::string> log;
    Engine engine;
    // A null log here and for the body keeps entries from the helpers out of the list, which then
    // holds only what Order writes.
    MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, nullptr);
    struct Order : Component {
        std::vector<std::string>* log;
        explicit Order(std::vector<std::string>* l) : log(l) {}
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        void Update() override { log->push_back("Update"); }
        void OnCollisionEnter(const Collision&) override { log->push_back("OnCollisionEnter"); }
    };
    MakeBody("Body", {0, 0.5f, 0}, nullptr).gameObject().AddComponent<Order>(&log);
    engine.RunFrames(2, Time::FIXED_DELTA_TIME);
    // The second frame has no OnCollisionEnter because the contact from the first one still lasts.
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "OnCollisionEnter", "Update", "FixedUpdate", "Update"}));
}

// Handlers that change the world while begins are being delivered.
TEST(Dispatch, AHandlerThatDeactivatesTheOtherObjectStopsItsLaterCallbacks) {
    RunnerWorld w;
    // A second body overlapping the same coin in the same step.
    Rigidbody& twin = MakeBody("Twin", {2, 0.5f, 0}, &w.log);
    twin.gameObject().AddComponent<Mover>(Vec3{0, 0, 0.2f});
    // The coin reaches from x = -0.25 to 2.25, so it overlaps both runners, at x = 0 and x = 2.
    // They share the same pace and start, and therefore reach it in the same step.
    GameObject& coin = MakeStatic("Coin", {1, 0.5f, 3}, {2.5f, 0.5f, 0.5f}, &w.log, true);
    struct Collector : Component {
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    // Added after the body's own probe, so the probe has logged the coin before this handler
    // deactivates it.
    w.body->gameObject().AddComponent<Collector>();
    w.Steps(30);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(Count(w.log, "Body~Coin"), 1);
    EXPECT_EQ(Count(w.log, "Coin~Body"), 0) << "the coin's own components are inactive now";
    EXPECT_EQ(Count(w.log, "Twin~Coin"), 0) << "the coin left the world before the twin's turn";
    // Back from its pool: new overlaps.
    w.body->SetPosition({0, 0.5f, 3});
    coin.SetActive(true);
    // One step moves the body from z = 3 to 3.2, still over the coin. Deactivation ended the old
    // overlap, so this one counts as new.
    w.Steps(1);
    EXPECT_EQ(Count(w.log, "Body~Coin"), 2);
}

TEST(Dispatch, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    struct Thrower : Component {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("handler broke"); }
    };
    // Created with a null log so that the probe can be added by hand after the Thrower. Its entry
    // then proves that a throw does not end the round for the components behind it.
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, nullptr);
    body.gameObject().AddComponent<Thrower>();
    body.gameObject().AddComponent<Probe>(&log);
    engine.RunFrames(5, Time::FIXED_DELTA_TIME);
    // The logged text names the callback, the object and the component type before the exception's
    // own message.
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "OnCollisionEnter of Body (Thrower): handler broke"));
    EXPECT_EQ(SeenBy(log, "Body"), (std::vector<std::string>{"Body>Floor:+y"}));
    EXPECT_EQ(SeenBy(log, "Floor"), (std::vector<std::string>{"Floor>Body:-y"}));
    EXPECT_NEAR(body.position().y, 0.5f, 1e-3f) << "the world keeps stepping";
}

TEST(Dispatch, AHandlerThatDestroysTheOtherObjectAtOnceEndsThatPair) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    GameObject& mine = MakeStatic("Mine", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, &log, true);
    struct Smasher : Component {
        // Destroys the object whose collider is the argument, so neither may be touched after this
        // call, and delivery of this pair has to end here.
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.gameObject()); }
    };
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, nullptr);
    body.gameObject().AddComponent<Smasher>();
    body.gameObject().AddComponent<Probe>(&log);
    // The plain reference dangles once the handler has run. The Ref turns false instead and can
    // still be asked.
    Ref<GameObject> mineRef(&mine);
    engine.RunFrames(3, Time::FIXED_DELTA_TIME);
    EXPECT_FALSE(mineRef);
    EXPECT_EQ(Count(log, "Body~Mine"), 0) << "the probe after the smasher no longer hears of it";
    EXPECT_EQ(Count(log, "Body>Floor:+y"), 1) << "other pairs are delivered";
}

TEST(Dispatch, AHandlerThatDeactivatesItsOwnObjectSkipsItsRemainingComponents) {
    std::vector<std::string> log;
    Engine engine;
    MakeStatic("Floor", {0, -0.25f, 0}, {10, 0.5f, 10}, &log);
    // Sits ahead of the probe on the same object. Once the object is inactive the probe must hear
    // nothing, yet the floor, the other side of the pair, still gets its callback.
    struct Vanisher : Component {
        void OnCollisionEnter(const Collision&) override { gameObject().SetActive(false); }
    };
    Rigidbody& body = MakeBody("Body", {0, 0.5f, 0}, nullptr);
    body.gameObject().AddComponent<Vanisher>();
    body.gameObject().AddComponent<Probe>(&log);
    engine.RunFrames(3, Time::FIXED_DELTA_TIME);
    EXPECT_TRUE(SeenBy(log, "Body").empty());
    EXPECT_EQ(SeenBy(log, "Floor"), (std::vector<std::string>{"Floor>Body:-y"}))
        << "the other side of the pair still hears of the contact";
}

TEST(Dispatch, AHandlerThatDisablesTheTouchedColliderFiresOnce) {
    // A finish line that must count once, as a level's finish does.
    RunnerWorld w;
    // Solid, not a trigger: its near face at z = 2.9 meets the body when the body's centre is at
    // 2.4.
    GameObject& finish = MakeStatic("Finish", {0, 0.5f, 3}, {4, 1, 0.2f}, &w.log);
    struct Finisher : Component {
        int finishes = 0;
        void OnCollisionEnter(const Collision& c) override {
            // The name test skips the floor's contact, and the enabled test keeps a repeated call
            // for the same collider from counting twice.
            if (c.gameObject.name != "Finish" || !c.collider.enabled()) return;
            c.collider.SetEnabled(false);
            ++finishes;
        }
    };
    auto& finisher = w.body->gameObject().AddComponent<Finisher>();
    w.Steps(40);
    EXPECT_EQ(finisher.finishes, 1);
    EXPECT_FALSE(finish.GetComponent<BoxCollider>()->enabled());
    // An unhindered run would reach 40 × 0.2 = 8, while a finish that still blocked would hold the
    // body near z = 2.4.
    EXPECT_GT(w.body->position().z, 7) << "the disabled finish no longer blocks";
}

}  // namespace
}  // namespace prism
