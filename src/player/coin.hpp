#pragma once
// A coin or diamond lying in the world. The player's pickup component calls
// Picked, then TryPlayIntervalPickAudio, when the player touches it; item
// kinds override either.
#include "platform/core/component.hpp"

namespace prism {

class PlayerPickup;

class Coin : public Component {
public:
    // What one pickup adds to the counter of the lane it is credited to.
    int coinValue = 1;

    // Adds coinValue to the pickup counter of `fromRoad` (0..2), then
    // deactivates the coin's object, which returns it to its pool.
    virtual void Picked(PlayerPickup& playerPickup, int fromRoad);
    // Plays the coin's own sound source, if it has one, as an effect.
    virtual void TryPlayIntervalPickAudio();
};

}  // namespace prism
