#pragma once
// Drops a block, the obstacle the player jumps over or steers round, at its
// own z every `interval` seconds. Table entry k places template k at the
// entry's x and y (plus spawnOffsetY), with the entry's z as its weight.
// Carried forward by a MovingWithPlayer when its object has one.
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "world/spawn_table_generator.hpp"

namespace prism {

class BlockGenerator : public SpawnTableGenerator {
public:
    // (sender); raised just before each block is chosen.
    using WillGenerateBlock = Event<BlockGenerator&>;

    WillGenerateBlock willGenerateBlock;
    // Seconds since the last block.
    float timer = 0;

    // Places one block of the template at `position`, at rest.
    void GenerateItem(int templateIndex, Vec3 position);

    void Start() override;
    void Update() override;
};

}  // namespace prism
