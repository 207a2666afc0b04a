#pragma once
// What the block and item generators share: a spawn table of 3D vectors,
// one entry per template, whose z's whole-number part is the entry's weight;
// a configuration component that may replace templates and table; and one
// placement every `interval` seconds.
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "world/item_spawn.hpp"
#include "world/pooled_generator.hpp"

namespace prism {

class SpawnTableGenerator : public PooledGenerator, public ItemSpawn<Vec3>::ItemSpawnPriority {
public:
    // Added to the y of every placement; a subscriber of the generator's
    // "will generate" event may change it just before a placement.
    float spawnOffsetY = 0;
    // Seconds between two placements.
    float interval = 1;
    // Entry k belongs to template k.
    std::vector<Vec3> itemSpawnArray;
    // The weighted chooser over the table, built on the first frame; the
    // weights stay as they were then.
    std::optional<ItemSpawn<Vec3>> itemSpawn;

    // Takes templates and table from an ItemTemplateVectorConfig on this
    // object, if there is one, and disables that component.
    void LoadConfig();
    // The whole-number part of the entry's z (truncated towards zero).
    int GetPriority(const Vec3& spawnItem) override;

protected:
    // LoadConfig, then the chooser and the pool, then the player. Throws
    // std::invalid_argument when the table does not have one entry per template.
    MovingWithPlayer* SetUpSpawning();
    // Adds the frame time to `elapsed`; true (and `elapsed` = 0, dropping
    // any remainder) once it reaches `interval` with a table of some weight.
    bool PlacementDue(float& elapsed) const;
};

}  // namespace prism
