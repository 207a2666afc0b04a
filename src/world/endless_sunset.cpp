/*
 * Handles the events two generators raise just before placing something, and writes the road's
 * height at the generator's z into its spawnOffsetY, which the generator then adds to the y of
 * that placement.
 */
#include "world/endless_sunset.hpp"

#include "world/block_generator.hpp"
#include "world/item_generator.hpp"
#include "world/road_generator.hpp"

namespace prism {

void EndlessSunset::Start() {
    itemGenerator->willGenerateItem.Add(this, &EndlessSunset::ItemGenerator_willGenerateItem);
    blockGenerator->willGenerateBlock.Add(this, &EndlessSunset::BlockGenerator_willGenerateBlock);
}

void EndlessSunset::OnDestroy() {
    // Each generator is checked separately, as either may be gone before this component.
    if (ItemGenerator* items = itemGenerator.Get())
        items->willGenerateItem.Remove(this, &EndlessSunset::ItemGenerator_willGenerateItem);
    if (BlockGenerator* blocks = blockGenerator.Get())
        blocks->willGenerateBlock.Remove(this, &EndlessSunset::BlockGenerator_willGenerateBlock);
}

void EndlessSunset::BlockGenerator_willGenerateBlock(BlockGenerator& sender) {
    // Looked up anew for each block, so the offset matches where the generator stands now.
    blockGenerator->spawnOffsetY = roadGenerator->GetRoadOffset(blockGenerator->transform().position().z).y;
}

void EndlessSunset::ItemGenerator_willGenerateItem(ItemGenerator& sender) {
    itemGenerator->spawnOffsetY = roadGenerator->GetRoadOffset(itemGenerator->transform().position().z).y;
}

}  // namespace prism
