#pragma once
// What the autoplay sees of the world near the player, the way a person reads
// the screen: the boxes of the colliders ahead, sorted into what can be stood
// on, what kills on contact (blocks and the deadly zone below the road) and
// what can be picked up. Looking again reuses the lists' storage.
#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/bounds.hpp"

namespace prism {

class BoxCollider;
class PlayerController;

class AutoplayView {
public:
    // At most this many pickups are kept, the nearest first.
    static constexpr std::size_t MAX_PICKUPS = 128;
    // Room kept for each other kind of box.
    static constexpr std::size_t BOX_CAPACITY = 256;

    struct Pickup {
        Bounds box;
        // How much the autoplay wants it: diamonds more than coins.
        float value = 1;
    };

    AutoplayView();

    // Every box collider taking part in the physics world whose box lies at
    // least partly between `behind` and `ahead` along z from the player,
    // except the player's own; each list in the order the colliders were made.
    void Look(const PlayerController& player, float behind, float ahead);

    // Solid boxes that are not blocks: road surfaces.
    const std::vector<Bounds>& supports() const { return supports_; }
    // Solid "Block" boxes that stand still: touching one ends the run.
    const std::vector<Bounds>& blocks() const { return blocks_; }
    // A block that moves at a constant speed for good (an oncoming block of
    // a checkpoint level): its box now and how far it moves each fixed step.
    struct MovingBlock {
        Bounds box;
        Vec3 step;
    };
    const std::vector<MovingBlock>& movingBlocks() const { return movingBlocks_; }
    // "RoadBlock" triggers: entering one ends the run.
    const std::vector<Bounds>& zones() const { return zones_; }
    // "PickUp" triggers, nearest first.
    const std::vector<Pickup>& pickups() const { return pickups_; }
    // The stretch along z the last look covered.
    float fromZ() const { return from_; }
    float toZ() const { return to_; }

private:
    struct Seen {
        const BoxCollider* collider;
        Bounds box;
    };
    std::vector<Seen> seen_;
    std::vector<Bounds> supports_;
    std::vector<Bounds> blocks_;
    std::vector<MovingBlock> movingBlocks_;
    std::vector<Bounds> zones_;
    std::vector<Pickup> pickups_;
    float from_ = 0;
    float to_ = 0;
};

}  // namespace prism
