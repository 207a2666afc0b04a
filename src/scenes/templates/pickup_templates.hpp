#pragma once
// The pickups of a run, a coin and a diamond: a trigger tagged "PickUp" at
// the item's centre with its pickup sound, and a spinning mesh that the item
// generator tints with the colour of the item's lane.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/json/json_value.hpp"

namespace prism {

struct PickupSettings {
    std::string name;
    // The mesh's scale.
    Vec3 size{0.7f, 0.7f, 0.7f};
    // The trigger the player touches.
    Vec3 colliderSize{0.9f, 0.9f, 0.6f};
    // Degrees per second about y.
    float spin = 180;
    // How far behind the player (along z) it may fall before it is recycled.
    float recycleBehind = 10;
    // The clip the pickup plays.
    std::string sound = "Coin";
    // A coin's coinValue, a diamond's diamondValue: what a pickup adds to the
    // stored counts, so never below 0.
    int value = 1;

    template <class V>
    void Members(V& v) {
        v("name", name);
        v("size", size);
        v("colliderSize", colliderSize);
        v("spin", spin);
        v("recycleBehind", recycleBehind);
        v("sound", sound);
        v("value", value, json_value::AtLeast(0));
    }
};

// Both throw std::invalid_argument for a missing name or an unknown sound.
TemplateRef CoinTemplate(const PickupSettings& settings);
TemplateRef DiamondTemplate(const PickupSettings& settings);

}  // namespace prism
