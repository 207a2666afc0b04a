/*
 * Covers two ways of retiring an object, both of which switch it off rather than destroy it.
 * AutoRecycleBehindTarget compares positions with a target, and AutoRecycleOnContact reacts to
 * touching an object with a listed tag. Each test sets up a small engine world, steps it, and
 * reads activeSelf to learn whether the item was recycled.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/auto_recycle_on_contact.hpp"

namespace prism {
namespace {

struct BehindScene {
    Engine engine;
    GameObject& target = GameObject::Create("Target");
    GameObject& item = GameObject::Create("Item");
    AutoRecycleBehindTarget& recycler = item.AddComponent<AutoRecycleBehindTarget>();

    // Switches the item on first, since an earlier call may have recycled it and an inactive item
    // would count as recycled at once. One frame is enough for the comparison.
    bool RecycledAt(Vec3 itemPosition, Vec3 targetPosition) {
        item.SetActive(true);
        item.transform().SetPosition(itemPosition);
        target.transform().SetPosition(targetPosition);
        engine.Frame(0.02f);
        return !item.activeSelf();
    }
};

TEST(AutoRecycleBehindTarget, ComparesStrictlyOnTheWatchedAxes) {
    BehindScene s;
    s.recycler.behindDistance = {3, 4, 10};
    s.recycler.theObject = &s.target;
    struct Case {
        bool x, y, z;
        Vec3 item, target;
        bool recycled;
    };
    // On a watched axis the item is recycled when item + behindDistance < target. On z, 40 + 10 =
    // 50 is not below 50, but 39.5 + 10 = 49.5 is. Without a watched axis no distance matters.
    const Case cases[] = {
        {false, false, true, {0, 0, 40}, {0, 0, 50}, false},  // exactly 10 behind
        {false, false, true, {0, 0, 39.5f}, {0, 0, 50}, true},
        {false, false, true, {-100, -100, 45}, {0, 0, 50}, false},  // other axes not watched
        {true, false, false, {-3, 0, -999}, {0, 0, 0}, false},
        {true, false, false, {-3.5f, 0, 0}, {0, 0, 0}, true},
        {false, true, false, {0, -4, 0}, {0, 0, 0}, false},
        {false, true, false, {0, -4.5f, 0}, {0, 0, 0}, true},
        {true, true, true, {0, 0, 0}, {0, 0, 0}, false},
        {true, true, false, {0, -5, 0}, {0, 0, 0}, true},  // any watched axis suffices
        {false, false, false, {-99, -99, -99}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        s.recycler.x = c.x;
        s.recycler.y = c.y;
        s.recycler.z = c.z;
        EXPECT_EQ(s.RecycledAt(c.item, c.target), c.recycled)
            << "axes " << c.x << c.y << c.z << " item z " << c.item.z << " target z " << c.target.z;
    }
}

TEST(AutoRecycleBehindTarget, DefaultsWatchZOnlyAndATargetlessRecyclerNeverActs) {
    BehindScene s;
    EXPECT_FALSE(s.recycler.x);
    EXPECT_FALSE(s.recycler.y);
    EXPECT_TRUE(s.recycler.z);
    EXPECT_FALSE(s.RecycledAt({0, 0, -1000}, {0, 0, 0})) << "no target";
    s.recycler.theObject = &s.target;
    // Being 0.5 behind is enough here, because behindDistance was left at its default.
    EXPECT_TRUE(s.RecycledAt({0, 0, -0.5f}, {0, 0, 0}));
    Destroy(s.target);
    // Lets the destruction take effect before the item is switched on again; from then on the
    // recycler must behave as if it had no target, even at 1000 behind.
    s.engine.Frame(0.02f);
    s.item.SetActive(true);
    s.item.transform().SetPosition({0, 0, -1000});
    s.engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(s.item.activeSelf()) << "target destroyed";
}

TEST(AutoRecycleBehindTarget, UsesWorldPositions) {
    BehindScene s;
    s.recycler.theObject = &s.target;
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({0, 0, 100});
    s.item.SetParent(&holder, false);
    s.item.transform().localPosition = {0, 0, -10};  // world z 90
    s.target.transform().SetPosition({0, 0, 95});
    s.engine.Frame(0.02f);
    EXPECT_TRUE(!s.item.activeSelf());
}

// A body dropped on a static box tagged `groundTag`, carrying a contact recycler with `tags`.
bool RecycledOnLanding(const char* groundTag, std::vector<std::string> tags) {
    // Each call builds its own world, so the cases do not affect one another. The ground's top is
    // at y 0.5 and the item's centre starts at 1.2. The 50 frames give 1 s, in which a free fall
    // covers about 4.9 units, so the item surely lands.
    Engine engine;
    Physics::SetGravity({0, -9.8f, 0});
    GameObject& ground = GameObject::Create("Ground");
    ground.tag = groundTag;
    ground.AddComponent<BoxCollider>().size = {10, 1, 10};
    GameObject& item = GameObject::Create("Item");
    item.transform().SetPosition({0, 1.2f, 0});
    item.AddComponent<BoxCollider>();
    item.AddComponent<Rigidbody>();
    item.AddComponent<AutoRecycleOnContact>().collisonTags = std::move(tags);
    engine.RunFrames(50, 0.02f);
    return !item.activeSelf();
}

// The first two calls differ just in the ground's tag and the last in the list, so a landing by
// itself must not recycle the item.
TEST(AutoRecycleOnContact, RecyclesOnContactWithAListedTagOnly) {
    EXPECT_TRUE(RecycledOnLanding("Ground", {"Block", "Ground"}));
    EXPECT_FALSE(RecycledOnLanding("Untagged", {"Block", "Ground"}));
    EXPECT_FALSE(RecycledOnLanding("Ground", {})) << "an empty list recycles nothing";
}

}  // namespace
}  // namespace prism
