#pragma once
// What the autoplay sees of the world near the player, the way a person reads
// the screen: the boxes of the colliders ahead, sorted into what can be stood
// on, what kills on contact (blocks and the deadly zone below the road) and
// what can be picked up. Looking again reuses the lists' storage.
#include <cstddef>
#include <vector>

#include "platform/physics/bounds.hpp"

namespace prism {

class BoxCollider;
class PlayerController;

class AutoplayView {
public:
    // At most this many pickups are kept, the nearest first.
    static constexpr std::size_t MAX_PICKUPS = 128;

    struct Pickup {
        Bounds box;
        // How much the autoplay wants it: diamonds more than coins.
        float value = 1;
    };

    AutoplayView();

    // Every active, enabled box collider whose box lies at least partly
    // between `behind` and `ahead` along z from the player, except the player's own.
    void Look(const PlayerController& player, float behind, float ahead);

    // Solid boxes that are not blocks: road surfaces.
    const std::vector<Bounds>& supports() const { return supports_; }
    // Solid "Block" boxes: touching one ends the run.
    const std::vector<Bounds>& blocks() const { return blocks_; }
    // "RoadBlock" triggers: entering one ends the run.
    const std::vector<Bounds>& zones() const { return zones_; }
    // "PickUp" triggers, nearest first.
    const std::vector<Pickup>& pickups() const { return pickups_; }

private:
    std::vector<BoxCollider*> colliders_;
    std::vector<Bounds> supports_;
    std::vector<Bounds> blocks_;
    std::vector<Bounds> zones_;
    std::vector<Pickup> pickups_;
};

}  // namespace prism
