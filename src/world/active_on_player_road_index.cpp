/*
 * Switches objects on or off to match the lane the player is in. OnEnable tries to hook
 * OnRoadIndexChanged to the player's event, Start tries again if that failed, and OnDisable
 * unhooks it. subscribedPlayer holds the hooked player and is empty while there is none.
 */
#include "world/active_on_player_road_index.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "player/game_controller_extension.hpp"

namespace prism {

// Changes nothing when it fails, so it can be tried again. It does not look for an earlier
// subscription: call it only while subscribedPlayer is empty.
bool ActiveOnPlayerRoadIndex::Subscribe() {
    GameController* controller = GameController::Instance();
    PlayerController* player = controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
    if (!player) return false;
    player->onRoadIndexChanged.Add(this, &ActiveOnPlayerRoadIndex::OnRoadIndexChanged);
    subscribedPlayer = player;
    return true;
}

void ActiveOnPlayerRoadIndex::Unsubscribe() {
    // Goes to the player that was hooked, not to the one the controller has now.
    if (PlayerController* player = subscribedPlayer.Get())
        player->onRoadIndexChanged.Remove(this, &ActiveOnPlayerRoadIndex::OnRoadIndexChanged);
    subscribedPlayer.Reset();
}

// While a scene wakes, the game controller may wake after this component:
// the first frame tries again before reporting the player missing.
void ActiveOnPlayerRoadIndex::OnEnable() {
    if (!Subscribe() && started) throw NullReferenceError(Describe() + ": the scene has no player to follow");
}

void ActiveOnPlayerRoadIndex::Start() {
    started = true;
    // The first test keeps a subscription made in OnEnable from being added twice.
    if (!subscribedPlayer && !Subscribe()) throw NullReferenceError(Describe() + ": the scene has no player to follow");
}

void ActiveOnPlayerRoadIndex::OnDisable() { Unsubscribe(); }

void ActiveOnPlayerRoadIndex::OnRoadIndexChanged(PlayerController& sender, int originIndex, int newIndex,
                                                 int validIndex) {
    const PlayerController::PlayerState state = sender.State();
    if (state != PlayerController::PlayerState::Running && state != PlayerController::PlayerState::Landing) return;
    // Raised inside the player's step: a bad pairing is logged, not thrown into the player.
    if (activeOnRoadIndex.size() < roads.size())
        Log::Error(Describe() + ": " + std::to_string(roads.size()) + " roads but only " +
                   std::to_string(activeOnRoadIndex.size()) + " lane indices; the unpaired roads stay as they are");
    // With activeOnRoadIndex {0, 2} and validIndex 2, roads[0] goes off and roads[1] on.
    for (std::size_t i = 0; i < roads.size() && i < activeOnRoadIndex.size(); ++i)
        if (GameObject* road = roads[i].Get()) road->SetActive(validIndex == activeOnRoadIndex[i]);
}

}  // namespace prism

