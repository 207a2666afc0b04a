// World bounds of a box collider under its object's transform.
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.hpp"
#include "platform/physics/physics_world.hpp"

namespace prism {
namespace {

// The center and size belong to the collider and are given in the object's local space. The
// position, scale and euler values place that object under a parent which has only a scale, and
// min and max are the expected corners in world space.
struct BoundsCase {
    const char* name;
    Vec3 center;
    Vec3 size;
    Vec3 position;
    Vec3 scale;
    Vec3 euler;
    Vec3 parentScale;
    Vec3 min;
    Vec3 max;
};

class BoxBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(BoxBounds, EncloseTheTransformedBox) {
    const BoundsCase& c = GetParam();
    Engine engine;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localScale = c.parentScale;
    GameObject& o = GameObject::Create("Box", &parent);
    o.transform().localPosition = c.position;
    o.transform().localScale = c.scale;
    o.transform().SetLocalEulerAngles(c.euler);
    // The bounds are read without running a frame, so they have to be right as soon as the
    // transforms are set.
    Bounds b = test::AddBox(o, c.center, c.size).bounds();
    for (auto [got, want] : {std::pair{b.min, c.min}, std::pair{b.max, c.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
}

const Vec3 ONE = Vec3::one();

// "ScaledCenter" shows that scale acts on the center as well as the size: along y the center moves
// to 1 × 3 = 3 and the half size becomes 1.5, giving 1.5 to 4.5. "ParentScale" doubles the local
// offset too, so the box is centred at x = 2 and reaches from 1 to 3. "NegativeScale" must still
// give a min below its max.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBounds,
    testing::Values(
        BoundsCase{"Unit", {}, ONE, {}, ONE, {}, ONE, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        BoundsCase{"CenterAndSize", {0, 1, 0}, {2, 0.5f, 4}, {10, 0, 0}, ONE, {}, ONE, {9, 0.75f, -2}, {11, 1.25f, 2}},
        BoundsCase{"ScaledCenter", {0, 1, 0}, ONE, {}, {2, 3, 4}, {}, ONE, {-1, 1.5f, -2}, {1, 4.5f, 2}},
        BoundsCase{"NegativeScale", {}, ONE, {}, {-2, 1, 1}, {}, ONE, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}},
        BoundsCase{"ParentScale", {}, ONE, {1, 0, 0}, ONE, {}, {2, 2, 2}, {1, -1, -1}, {3, 1, 1}},
        BoundsCase{"QuarterTurnSwapsAxes", {}, {4, 1, 2}, {}, ONE, {0, 90, 0}, ONE, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        // 45 degrees: the enclosing box of a unit square is sqrt(2) wide.
        BoundsCase{"EighthTurnEncloses", {}, ONE, {}, ONE, {0, 45, 0}, ONE, {-0.70711f, -0.5f, -0.70711f},
                   {0.70711f, 0.5f, 0.70711f}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// The box is worked out again only when something that places it changed:
// every change below must show in the next call, however it was made.
TEST(BoxBoundsFollow, EveryChangeOfTheColliderOrOfAnObjectAboveIt) {
    Engine engine;
    GameObject& top = GameObject::Create("Top");
    GameObject& middle = GameObject::Create("Middle", &top);
    GameObject& o = GameObject::Create("Box", &middle);
    // Placed 100 units away so that moving the box under this object, and out again, changes its
    // bounds.
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    elsewhere.transform().localPosition = {100, 0, 0};
    auto& box = o.AddComponent<BoxCollider>();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes pile up, and their order matters. A unit box looks the same after a quarter turn
    // about its own centre, so the top rotation shows only because the two position changes before
    // it have moved the box off the axis.
    const Change changes[] = {
        {"own position", [&] { o.transform().localPosition = {1, 0, 0}; }},
        {"parent position", [&] { middle.transform().localPosition.z += 2; }},
        {"top rotation", [&] { top.transform().localRotation = Quat::Euler(0, 90, 0); }},
        {"top scale", [&] { top.transform().localScale = {2, 2, 2}; }},
        {"size", [&] { box.size = {1, 3, 1}; }},
        {"center", [&] { box.center = {0, 1, 0}; }},
        {"moved under another parent", [&] { o.SetParent(&elsewhere, false); }},
        {"moved to the top", [&] { o.SetParent(nullptr, false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Asking for the bounds before the change gives the collider a result to hold on to, which
        // would then be stale if the change went unnoticed.
        const Bounds before = box.bounds();
        c.make();
        const Bounds after = box.bounds();
        // What a fresh collider with the same values says.
        GameObject& twin = GameObject::Create("Twin", o.parent());
        twin.transform().localPosition = o.transform().localPosition;
        twin.transform().localRotation = o.transform().localRotation;
        twin.transform().localScale = o.transform().localScale;
        // This collider is new and has no earlier result to reuse. Its inputs equal the tested
        // one's, so the corners are compared exactly, without a tolerance.
        auto& fresh = twin.AddComponent<BoxCollider>();
        fresh.center = box.center;
        fresh.size = box.size;
        EXPECT_EQ(after.min, fresh.bounds().min);
        EXPECT_EQ(after.max, fresh.bounds().max);
        // Guards the test itself: a change that left the bounds as they were would prove nothing.
        EXPECT_FALSE(after.min == before.min && after.max == before.max) << "the change shows";
        // No frame runs in this test, so the twin is removed at once instead of piling up beside
        // the box.
        DestroyImmediate(twin);
    }
}

TEST(ColliderRegistry, TakesPartWhileEnabledOnAnActiveObject) {
    Engine engine;
    GameObject& o = GameObject::Create("Box");
    BoxCollider& box = test::AddBox(o, {}, ONE);
    PhysicsWorld& world = PhysicsWorld::Current();
    EXPECT_EQ(world.colliderCount(), 1u);
    box.SetEnabled(false);
    EXPECT_EQ(world.colliderCount(), 0u);
    box.SetEnabled(true);
    // The collider is enabled again by now, so the count can drop only because its object is
    // inactive.
    o.SetActive(false);
    EXPECT_EQ(world.colliderCount(), 0u);
    o.SetActive(true);
    EXPECT_EQ(world.colliderCount(), 1u);
    // Both o and box refer to destroyed objects after this, so only the world may be asked.
    DestroyImmediate(o);
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST(ColliderRegistry, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
    Engine engine;
    Rigidbody& body = test::MakeBody("Body", {}, nullptr);
    GameObject& child = GameObject::Create("Child", &body.gameObject());
    BoxCollider& childBox = test::AddBox(child, {}, ONE);
    GameObject& loose = GameObject::Create("Loose");
    BoxCollider& looseBox = test::AddBox(loose, {}, ONE);
    EXPECT_EQ(childBox.attachedRigidbody(), &body);
    EXPECT_EQ(looseBox.attachedRigidbody(), nullptr);
    // The child's collider stays enabled; it merely loses its body, as there is no other one above
    // it.
    body.SetEnabled(false);
    EXPECT_EQ(childBox.attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace prism
