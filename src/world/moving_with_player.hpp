#pragma once
// Carries a generator forward at the player's running speed, so that a
// generator placed ahead of the player stays the same distance ahead; it
// stops when the player dies.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PlayerController;

class MovingWithPlayer : public Component {
public:
    // Set by the generator on the same object; nothing moves while null.
    Ref<PlayerController> player;

    void FixedUpdate() override;
};

}  // namespace prism
