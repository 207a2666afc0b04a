/*
 * SetUpSpawning prepares the table, chooser, pool and player; PlacementDue then paces the
 * placements and needs the chooser to exist.
 */
#include "world/spawn_table_generator.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/time.hpp"
#include "world/item_template_vector_config.hpp"

namespace prism {

void SpawnTableGenerator::LoadConfig() {
    auto* config = gameObject().GetComponent<ItemTemplateVectorConfig>();
    if (!config) return;
    itemTemplates = config->itemTemplates;
    itemSpawnArray = config->itemSpawnArray;
    config->SetEnabled(false);
}

// A z of 2.9 weighs 2, and 0.9 weighs 0.
int SpawnTableGenerator::GetPriority(const Vec3& spawnItem) { return int(spawnItem.z); }

MovingWithPlayer* SpawnTableGenerator::SetUpSpawning() {
    // This comes first because it may replace both lists that the size check, the chooser and the
    // pool are built from.
    LoadConfig();
    if (itemSpawnArray.size() != itemTemplates.size())
        throw std::invalid_argument(Describe() + ": the spawn table has " + std::to_string(itemSpawnArray.size()) +
                                    " entries for " + std::to_string(itemTemplates.size()) + " templates");
    itemSpawn.emplace(itemSpawnArray, *this);
    CreateItemPool();
    return FindPlayer();
}

bool SpawnTableGenerator::PlacementDue(float& elapsed) const {
    elapsed += Time::deltaTime();
    // While the table has no weight, elapsed keeps growing instead of being reset.
    if (elapsed < interval || itemSpawn->SumPriority() <= 0) return false;
    elapsed = 0;
    return true;
}

}  // namespace prism
