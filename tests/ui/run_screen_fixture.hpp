#pragma once
// A run in miniature (run_fixture.hpp) with the main game's user interface:
// the player assets, the player from its template over a long ground, the
// main game controller, and the "UI" canvas with the HUD and the pause screen
// as the main game scene builds them, on the default 1280x720 screen. Tests
// step whole frames of one physics step each.
#include <gtest/gtest.h>

#include "app/skybox_rotator.hpp"
#include "assets/player_assets_center.hpp"
#include "modes/main_game_controller.hpp"
#include "player/player_pickup.hpp"
#include "run_fixture.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"
#include "scenes/templates/player_template.hpp"
#include "ui/game_play_hud_controller.hpp"
#include "ui/pause_hud.hpp"

namespace prism::test {

inline MainGameController& MakeController(PlayerController& player) {
    GameObject& object = GameObject::Create("MainGameController");
    auto& controller = object.AddComponent<MainGameController>();
    controller.player = &player;
    object.AddComponent<SkyboxRotator>();
    return controller;
}

class RunScreenTest : public RunTest {
protected:
    PlayerController& RunningPlayer() override { return player; }

    bool Paused() const { return game.Paused(); }
    bool Active(const char* path) const { return ui.Find(path)->activeInHierarchy(); }

    PlayerAssetsCenter& assets = GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
    GameObject& playerObject = Instantiate(*PlayerTemplate(), Vec3(0, 0.2f, 0), Quat::identity());
    PlayerController& player = *playerObject.GetComponent<PlayerController>();
    PlayerPickup& pickup = *playerObject.GetComponent<PlayerPickup>();
    GameObject& ground = Box("Ground", {-10, -1, -10}, {10, 0, 1000});
    MainGameController& controller = MakeController(player);
    GameObject& ui = BuildMainGameUI();
    GamePlayHUDController& hud = *ui.Find("GamePlayHUD")->GetComponent<GamePlayHUDController>();
    PauseHUD& pauseHud = *ui.Find("PauseHUD")->GetComponent<PauseHUD>();
};

}  // namespace prism::test
