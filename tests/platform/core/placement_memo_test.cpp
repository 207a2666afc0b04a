// A placement memo says "unchanged" only when the object and every object
// above it are placed exactly as at the last call.
#include "platform/core/placement_memo.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.hpp"

namespace prism {
namespace {

// Each call both answers and notes the current placement, so every change must give one false and
// then true.
TEST(PlacementMemo, AnyChangeAtAnyLevelOrOfTheChainCounts) {
    Engine engine;
    GameObject& top = GameObject::Create("Top");
    GameObject& middle = GameObject::Create("Middle", &top);
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    GameObject& other = GameObject::Create("Other");
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Run in order on the same objects, each on top of the ones before. Negative zero compares
    // equal to zero as a float, yet it has to count as a change.
    const Change changes[] = {
        {"leaf position", [&] { leaf.transform().localPosition.x = 1; }},
        {"middle rotation", [&] { middle.transform().localRotation = Quat::Euler(0, 30, 0); }},
        {"top scale", [&] { top.transform().localScale.y = 2; }},
        {"zero to negative zero", [&] { top.transform().localPosition.z = -0.0f; }},
        {"moved under a parent placed elsewhere", [&] {
             // Placed first, so that the chain above middle reads differently from the one under
             // Top.
             other.transform().localPosition = {5, 0, 0};
             middle.SetParent(&other, false);
         }},
        {"one level less", [&] { middle.SetParent(nullptr, false); }},
    };
    PlacementMemo memo;
    EXPECT_FALSE(memo.Unchanged(leaf.transform())) << "nothing noted yet";
    EXPECT_TRUE(memo.Unchanged(leaf.transform()));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_FALSE(memo.Unchanged(leaf.transform()));
        EXPECT_TRUE(memo.Unchanged(leaf.transform())) << "noted";
    }
}

TEST(PlacementMemo, AChainDeeperThanItKeepsAlwaysCountsAsChanged) {
    Engine engine;
    GameObject* o = &GameObject::Create("Level0");
    // Level0 plus MAX_DEPTH more makes a chain one object longer than the memo holds.
    for (int level = 1; level <= PlacementMemo::MAX_DEPTH; ++level) o = &GameObject::Create("Level", o);
    PlacementMemo memo;
    EXPECT_FALSE(memo.Unchanged(o->transform()));
    // Nothing has moved, but a chain that does not fit cannot be confirmed as the same.
    EXPECT_FALSE(memo.Unchanged(o->transform()));
    // The parent's chain is exactly MAX_DEPTH long. It has not been noted yet, so the first answer
    // is still false.
    EXPECT_FALSE(memo.Unchanged(o->parent()->transform()));
    EXPECT_TRUE(memo.Unchanged(o->parent()->transform())) << "MAX_DEPTH levels are kept";
}

}  // namespace
}  // namespace prism
