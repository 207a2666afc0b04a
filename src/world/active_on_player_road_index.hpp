#pragma once
// Shows the objects that belong to the lane the player runs in: `roads[i]`
// is active exactly while the player's lane (clamped to 0..2) is
// `activeOnRoadIndex[i]`. A lane change made in the air changes nothing, and
// neither does one while the component is disabled.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PlayerController;

class ActiveOnPlayerRoadIndex : public Component {
public:
    // Paired with `roads` by index; at least as long as `roads`.
    std::vector<int> activeOnRoadIndex;
    std::vector<Ref<GameObject>> roads;

    void OnRoadIndexChanged(PlayerController& sender, int originIndex, int newIndex, int validIndex);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Subscribes to the scene's player; false when there is none yet.
    bool Subscribe();
    void Unsubscribe();

    Ref<PlayerController> subscribedPlayer;
    bool started = false;
};

}  // namespace prism
