#pragma once
// A scenery tile that scrolls back past the player at the player's running
// speed and, once it is a whole tile length behind the origin, jumps ahead
// to +length, so a few tiles make an endless strip. The tile length is the
// z size of the tile's own box collider.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class BoxCollider;

class RepeatScenery : public Component {
public:
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<BoxCollider> boxCollider;
};

}  // namespace prism
