// GetComponent keeps its last answers per object; every change of the
// object's components must show in the next answer.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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

// Classes enough to fill the cast's memo many times over, some of them
// with Component behind another base, so a kept answer must still point
// at the right part of the object.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct HeardPart : Listener, Part {};
template <int N>
struct Numbered : std::conditional_t<N % 3 == 0, OtherPart, Part> {};

template <int... N>
std::vector<Component*> AddNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    std::vector<Component*> added;
    (added.push_back(&o.AddComponent<Numbered<N>>()), ...);
    return added;
}

TEST(ComponentLookup, ACastAnswersAsDynamicCastForEveryClassAskedAgain) {
    Engine engine;
    GameObject& many = GameObject::Create("Many");
    std::vector<Component*> all = AddNumbered(many, std::make_integer_sequence<int, 40>{});
    all.push_back(&many.AddComponent<HeardPart>());
    all.push_back(&many.AddComponent<OtherPart>());
    for (int round = 0; round < 3; ++round)
        for (Component* c : all) {
            EXPECT_EQ(ComponentCast<Part>(c), dynamic_cast<Part*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<OtherPart>(c), dynamic_cast<OtherPart*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<HeardPart>(c), dynamic_cast<HeardPart*>(c)) << c->TypeName();
            EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c)) << c->TypeName();
        }
    EXPECT_EQ(ComponentCast<Part>(nullptr), nullptr);

    GameObject& o = GameObject::Create("O");
    auto& heard = o.AddComponent<HeardPart>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.GetComponent<HeardPart>(), &heard);
        EXPECT_EQ(o.GetComponent<Part>(), static_cast<Part*>(&heard));
        EXPECT_EQ(o.GetComponent<Listener>(), static_cast<Listener*>(&heard));
    }
}

struct Counter : EngineSystem {};
struct Other : EngineSystem {};
struct Third : EngineSystem {};

// Engines come and go (one per test, often at the same address and with as
// many systems); each must answer for its own systems, before and after one
// is added.
TEST(EngineLookup, ASystemIsFoundInItsOwnEngineOnceAdded) {
    for (int round = 0; round < 4; ++round) {
        auto engine = std::make_unique<Engine>();
        EXPECT_EQ(engine->GetSystem<Counter>(), nullptr) << "round " << round;
        auto& counter = engine->AddSystem<Counter>();
        EXPECT_EQ(engine->GetSystem<Counter>(), &counter) << "round " << round;
        // Every other round the second system is another kind.
        if (round % 2 == 0) {
            auto& other = engine->AddSystem<Other>();
            EXPECT_EQ(engine->GetSystem<Other>(), &other) << "round " << round;
        } else {
            engine->AddSystem<Third>();
            EXPECT_EQ(engine->GetSystem<Other>(), nullptr) << "round " << round;
        }
        EXPECT_EQ(&engine->GetOrAddSystem<Counter>(), &counter);
    }
}

}  // namespace
}  // namespace prism
