// One fixed physics step of a road of static boxes with a body running along
// it: `Step/N` for N colliders (floor slabs with a block on every third, and
// triggers between), the body resting on the floor and moving along z, as the
// player does. The step's time is the figure; the body must stay on the road.
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace prism {
namespace {

constexpr float SLAB = 4;
constexpr float SPEED = 10;

BoxCollider& AddBox(GameObject& parent, Vec3 at, Vec3 size, bool trigger) {
    GameObject& o = GameObject::Create("Box", &parent);
    o.transform().localPosition = at;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

void Step(benchmark::State& state) {
    Engine engine;
    const int colliders = int(state.range(0));
    GameObject& road = GameObject::Create("Road");
    int made = 0;
    for (int k = 0; made < colliders; ++k) {
        const float z = float(k) * SLAB;
        AddBox(road, {0, -0.5f, z}, {6, 1, SLAB}, false);
        if (++made < colliders && k % 3 == 2) AddBox(road, {2, 0.5f, z}, {1.5f, 1, 1}, false), ++made;
        if (made < colliders) AddBox(road, {-2, 1, z}, {0.5f, 0.5f, 0.5f}, true), ++made;
    }
    GameObject& runner = GameObject::Create("Runner");
    runner.transform().localPosition = {0, 0.8f, 0};
    auto& body = runner.AddComponent<Rigidbody>();
    auto& box = runner.AddComponent<BoxCollider>();
    box.size = {0.8f, 1.6f, 0.8f};
    PhysicsWorld& world = PhysicsWorld::Current();
    const float end = float(colliders / 3) * SLAB - 2 * SLAB;
    for (auto _ : state) {
        body.velocity.z = SPEED;
        world.FixedStep(0.02f);
        // Back to the start before the end of the road, without leaving the floor.
        if (runner.transform().localPosition.z > end) runner.transform().localPosition.z = 0;
    }
    state.counters["colliders"] = double(world.colliderCount());
    state.counters["on_road"] = runner.transform().localPosition.y > 0.5f;
}

BENCHMARK(Step)->Arg(41)->Arg(301)->Arg(1201)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prism
