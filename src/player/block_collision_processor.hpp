#pragma once
// Kills the player of its own object when that object runs into a block or
// enters a deadly zone. A second deadly contact is harmless: the player dies
// only once.
#include "platform/core/component.hpp"

namespace prism {

class BlockCollisionProcessor : public Component {
public:
    static constexpr const char* BLOCK_TAG = "Block";
    static constexpr const char* ROAD_BLOCK_TAG = "RoadBlock";

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void KillPlayer();
};

}  // namespace prism
