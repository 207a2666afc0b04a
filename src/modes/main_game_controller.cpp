/*
 * Drives the main scene's run from the player's state changes. Start subscribes to the player and
 * sets Gaming; the step from Idle to Running then releases cameras, gravity and sky, and Dead sets
 * Over. The subscribed player is remembered, so that OnDestroy unsubscribes from that same one.
 */
#include "modes/main_game_controller.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "app/skybox_rotator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"
#include "player/camera_follow.hpp"
#include "player/game_controller_extension.hpp"

namespace prism {
namespace {

// Looks the player up on each call and throws instead of returning null, so callers use the
// reference unchecked.
PlayerController& ScenePlayer() {
    PlayerController* player = GameControllerExtension::GetPlayerController(GameController::Instance());
    if (!player) throw NullReferenceError("MainGameController: the game controller has no player");
    return *player;
}

}  // namespace

void MainGameController::Start() {
    PlayerController& player = ScenePlayer();
    player.onPlayerStateChanged.Add(this, &MainGameController::OnPlayerStateChanged);
    subscribedPlayer = &player;
    SetGameState(GameState::Gaming);
    AdManagerExtensionAdMob::CloseAdmobBanner(AdManager::Instance());
}

void MainGameController::OnPlayerStateChanged(PlayerController& sender, PlayerController::PlayerState oldState,
                                              PlayerController::PlayerState newState) {
    using PlayerState = PlayerController::PlayerState;
    // Tested before the transition filter below, so a death ends the run from whichever state the
    // player was in.
    if (newState == PlayerState::Dead) {
        SetGameState(GameState::Over);
        return;
    }
    // Only the step out of Idle counts: a later return to Running from another state must not
    // restart the cameras or set gravity again.
    if (oldState != PlayerState::Idle || newState != PlayerState::Running) return;
    PlayerReady();
    SetPlayerReady();
    if (auto* rotator = gameObject().GetComponent<SkyboxRotator>())
        rotator->rotateEnabled = true;
    else
        Log::Error("MainGameController: no SkyboxRotator on " + gameObject().Path() + "; the sky stays still");
}

void MainGameController::PlayerReady() {
    PlayerController& player = ScenePlayer();
    for (const Ref<CameraFollow>& camera : cameras) {
        CameraFollow& follow = camera.Require();
        player.RegistFollowCamera(follow);
        follow.StartFollow(player.transform());
    }
    Physics::SetGravity(gravity);
}

void MainGameController::OnDestroy() {
    // The player this controller listens to, whichever controller is current now.
    if (auto* player = subscribedPlayer.Get())
        player->onPlayerStateChanged.Remove(this, &MainGameController::OnPlayerStateChanged);
    GameController::OnDestroy();
}

}  // namespace prism
