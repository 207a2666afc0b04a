// Once every pool holds enough instances, endless generation (road pieces,
// blocks, tinted items and their recyclers) allocates nothing.
#include <gtest/gtest.h>

#include "allocation_counter.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/block_generator.hpp"
#include "world/color_renderer.hpp"
#include "world/endless_sunset.hpp"
#include "world/item_generator.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// The generated object is switched off for reuse once it is more than this distance behind its
// target along z.
void Recycled(GameObject& o, float behind) {
    o.AddComponent<AutoRecycleBehindTarget>().behindDistance = {0, 0, behind};
}

// Runs the three generators together until their pools stop growing, then counts allocations over
// a further stretch. Moving carriers, recyclers, tinting and the height events are all part of the
// measured work.
TEST(GenerationAllocation, WarmGenerationAllocatesNothing) {
    WorldScene s;
    auto material = std::make_shared<Material>("Item");
    CountedTemplate piece("Road", [](GameObject& o) {
        // The box spans z 0 to 100 from the piece's origin, so at 120 behind the whole piece lies
        // 20 behind the player.
        Recycled(o, 120);
        auto& box = o.AddComponent<BoxCollider>();
        box.center = {0, -0.5f, 50};
        box.size = {6, 1, 100};
    });
    CountedTemplate block("Block", [](GameObject& o) {
        Recycled(o, 5);
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.isKinematic = true;
    });
    CountedTemplate item("Coin", [&](GameObject& o) {
        Recycled(o, 5);
        o.AddComponent<BoxCollider>().isTrigger = true;
        o.AddComponent<MeshRenderer>(material);
        o.AddComponent<ColorRenderer>();
    });

    GameObject& roadCarrier = GameObject::Create("Road");
    roadCarrier.AddComponent<MovingWithPlayer>();
    auto& road = roadCarrier.AddComponent<RoadGenerator>();
    road.itemTemplates = {piece.tmpl};
    road.itemSpawnOffset = {{-1, -1, 0}, {1, 1, 10}};

    GameObject& blockCarrier = GameObject::Create("Blocks");
    blockCarrier.transform().SetPosition({0, 0, 60});
    blockCarrier.AddComponent<MovingWithPlayer>();
    auto& blocks = blockCarrier.AddComponent<BlockGenerator>();
    blocks.itemTemplates = {block.tmpl};
    blocks.itemSpawnArray = {{0, 0.5f, 1}};
    blocks.interval = 0.5f;

    GameObject& itemCarrier = GameObject::Create("Items");
    itemCarrier.transform().SetPosition({0, 0, 40});
    itemCarrier.AddComponent<MovingWithPlayer>();
    auto& items = itemCarrier.AddComponent<ItemGenerator>();
    items.itemTemplates = {item.tmpl};
    items.itemSpawnArray = {{1, 2, 1}};
    items.interval = 0.1f;

    auto& sunset = GameObject::Create("Sunset").AddComponent<EndlessSunset>();
    sunset.roadGenerator = &road;
    sunset.blockGenerator = &blocks;
    sunset.itemGenerator = &items;

    s.player->SetCurrentSpeed({0, 0, 10});
    s.Frames(1);
    s.controller->SetPlayerReady();
    float z = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The player is moved by hand, 0.2 units a frame. This 10 must match the speed set
            // above, which drives the carriers; otherwise their lead over the player would drift
            // and the number of live instances with it.
            z += 10 * FRAME;
            s.MovePlayerTo(z);
            s.Frames(1);
        }
    };
    // Warm-up of 60 s. A block lives for about (60 + 5) / 10 = 6.5 s, or 13 blocks at one per 0.5
    // s; an item for about 4.5 s, or 45 items at one per 0.1 s. Reuse has therefore long set in
    // when counting starts.
    run(3000);
    const std::size_t made = piece.made.size() + block.made.size() + item.made.size();

    AllocationCounter::Start();
    run(1000);
    EXPECT_EQ(AllocationCounter::Stop(), 0);
    // Reuse must have covered the whole measured stretch: not one new instance.
    EXPECT_EQ(piece.made.size() + block.made.size() + item.made.size(), made);
    EXPECT_GT(road.GeneratedZ(), z + 200);
    // Guards against an empty success, since a generator disabled by a fault would allocate
    // nothing either.
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism::test
