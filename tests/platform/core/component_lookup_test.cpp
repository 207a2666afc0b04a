// GetComponent keeps its last answers per object; every change of the
// object's components must show in the next answer.
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace prism {
namespace {

struct Part : Component {};
struct OtherPart : Component {};

// Asks its own object for a Part while it is being destroyed.
struct AsksWhileDestroyed : Part {
    Part** seen;
    explicit AsksWhileDestroyed(Part** s) : seen(s) {}
    void OnDestroy() override { *seen = gameObject().GetComponent<Part>(); }
};

TEST(ComponentLookup, AnswersFollowAddingDestroyingAndRemoving) {
    Engine engine;
    GameObject& o = GameObject::Create("O");
    EXPECT_EQ(o.GetComponent<Part>(), nullptr);
    auto& first = o.AddComponent<Part>();
    EXPECT_EQ(o.GetComponent<Part>(), &first) << "added after a null answer";
    auto& second = o.AddComponent<Part>();
    EXPECT_EQ(o.GetComponent<Part>(), &first);
    EXPECT_EQ(o.GetComponent<OtherPart>(), nullptr);

    Destroy(first);
    EXPECT_EQ(o.GetComponent<Part>(), &second) << "marked for destruction: gone at once";
    engine.Frame(0.02f);
    EXPECT_EQ(o.GetComponent<Part>(), &second);
    DestroyImmediate(second);
    EXPECT_EQ(o.GetComponent<Part>(), nullptr);

    Part* seen = &first;
    auto& asking = o.AddComponent<AsksWhileDestroyed>(&seen);
    auto& kept = o.AddComponent<Part>();
    EXPECT_EQ(o.GetComponent<Part>(), &asking);
    DestroyImmediate(asking);
    EXPECT_EQ(seen, &kept) << "its own OnDestroy no longer finds it";
    EXPECT_EQ(o.GetComponent<Part>(), &kept);
}

TEST(ComponentLookup, ADestroyedObjectsComponentsAreNotFoundFromTheirHooks) {
    Engine engine;
    GameObject& o = GameObject::Create("O");
    Part* seen = nullptr;
    auto& asking = o.AddComponent<AsksWhileDestroyed>(&seen);
    EXPECT_EQ(o.GetComponent<Part>(), &asking);
    DestroyImmediate(o);
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
}  // namespace prism
