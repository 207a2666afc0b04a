#pragma once
// A diamond lying in the world. Picking it grants diamonds of the colour of
// the player's lane at once; an ordinary diamond counts nothing towards the
// run's colour counters (a checkpoint level may change both values).
#include "player/coin.hpp"

namespace prism {

class DiamondCoin : public Coin {
public:
    // Diamonds one pickup grants.
    int diamondValue = 1;

    // Adds coinValue to the pickup counter of `fromRoad` and diamondValue
    // diamonds of that colour, then deactivates the object.
    void Picked(PlayerPickup& playerPickup, int fromRoad) override;

    void Awake() override;
};

}  // namespace prism
