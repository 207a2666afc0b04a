/*
 * Exercises the pool behind the generators without any generator: one list of instances per
 * template, searched for the first instance that PooledGenerator::IsItemAvailable accepts. The
 * caller creates an object, pushes it under its template index, and frees it later by switching it
 * off. Nothing is handed back explicitly, so the object's own active flag is the whole state of
 * availability.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.hpp"
#include "world/item_pool.hpp"
#include "world/pooled_generator.hpp"

namespace prism {
namespace {

using Pool = PooledGenerator::Pool;

// The engine is declared first, so it exists before objects are created and outlives the pool.
struct PoolScene {
    Engine engine;
    Pool pool{2, PooledGenerator::POOL_INIT_CAPACITY, &PooledGenerator::IsItemAvailable};
    GameObject& Add(int templateIndex, const char* name) {
        GameObject& o = GameObject::Create(name);
        pool.PushNewItemInstance(templateIndex, &o);
        return o;
    }
};

TEST(ItemPool, StartsWithOneEmptyListPerTemplate) {
    PoolScene s;
    ASSERT_EQ(s.pool.Items().size(), 2u);
    for (const auto& list : s.pool.Items()) {
        EXPECT_TRUE(list.empty());
        EXPECT_GE(list.capacity(), 6u);
    }
    EXPECT_EQ(s.pool.GetAvailableItem(0), nullptr);
}

TEST(ItemPool, HandsOutTheFirstInactiveInstanceInPushOrder) {
    PoolScene s;
    GameObject& a = s.Add(0, "A");
    GameObject& b = s.Add(0, "B");
    GameObject& c = s.Add(0, "C");
    GameObject& other = s.Add(1, "Other");
    EXPECT_EQ(s.pool.GetAvailableItem(0), nullptr) << "all active";

    c.SetActive(false);
    b.SetActive(false);
    other.SetActive(false);
    EXPECT_EQ(s.pool.GetAvailableItem(0), &b) << "B was pushed before C";
    // Handing out an instance does not mark it as taken. Until the caller activates it, the pool
    // would return B again.
    b.SetActive(true);
    EXPECT_EQ(s.pool.GetAvailableItem(0), &c);
    a.SetActive(false);
    EXPECT_EQ(s.pool.GetAvailableItem(0), &a);
    EXPECT_EQ(s.pool.GetAvailableItem(1), &other);
}

TEST(ItemPool, OnlyTheInstancesOwnFlagCounts) {
    PoolScene s;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    s.pool.PushNewItemInstance(0, &child);
    parent.SetActive(false);
    EXPECT_EQ(s.pool.GetAvailableItem(0), nullptr) << "inactive in hierarchy, but its own flag is on";
    child.SetActive(false);
    EXPECT_EQ(s.pool.GetAvailableItem(0), &child);
}

TEST(ItemPool, ADestroyedInstanceIsNeverHandedOut) {
    PoolScene s;
    GameObject& gone = s.Add(0, "Gone");
    GameObject& kept = s.Add(0, "Kept");
    gone.SetActive(false);
    kept.SetActive(false);
    Destroy(gone);
    // Destroy takes effect in the course of a frame. Afterwards the slot is still in the list, and
    // the search has to pass over it to reach Kept.
    s.engine.Frame(0.02f);
    EXPECT_EQ(s.pool.GetAvailableItem(0), &kept);
    EXPECT_EQ(s.pool.Items()[0].size(), 2u) << "the pool never shrinks";
}

TEST(ItemPool, ATemplateWithoutAListIsAnError) {
    PoolScene s;
    EXPECT_THROW(s.pool.GetAvailableItem(2), std::out_of_range);
    // Indices 0 and 1 are valid here. Both the first index past the end and a negative one must
    // throw instead of reading outside the lists.
    EXPECT_THROW(s.pool.GetAvailableItem(-1), std::out_of_range);
    EXPECT_THROW(s.pool.PushNewItemInstance(2, nullptr), std::out_of_range);
}

}  // namespace
}  // namespace prism
