#pragma once
// Counts the coins and diamonds the player of its object touches, per lane:
// a pickup counts for the lane the player is in, whatever the item looks
// like, and is announced to the HUD.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Coin;
class PlayerController;

class PlayerPickup : public Component {
public:
    // (sender, road index credited, the coin picked, the new total of that road index)
    using OnPickup = Event<PlayerPickup&, int, Coin&, int>;

    static constexpr const char* PICK_UP_TAG = "PickUp";

    OnPickup onPickup;
    // Pickups per road index 0..2, which is also the colour index.
    std::array<int, 3> pickups{};

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<PlayerController> pc;
};

}  // namespace prism
