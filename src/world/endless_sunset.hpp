#pragma once
// Makes blocks and items follow the height of the road: just before each
// placement it sets the generator's spawnOffsetY to the y of the road piece
// near the generator's z (0 where no piece is near).
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class BlockGenerator;
class ItemGenerator;
class RoadGenerator;

class EndlessSunset : public Component {
public:
    Ref<ItemGenerator> itemGenerator;
    Ref<BlockGenerator> blockGenerator;
    Ref<RoadGenerator> roadGenerator;

    // Both read the generator of the field, not the sender.
    void BlockGenerator_willGenerateBlock(BlockGenerator& sender);
    void ItemGenerator_willGenerateItem(ItemGenerator& sender);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace prism
