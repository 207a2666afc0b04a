/*
 * Drives a whole run through the engine in fixed steps, from the first frame through the first
 * landing to the player's death, and checks what the main game controller does at each point. The
 * player's state changes drive the controller: the first landing makes the player ready, which
 * ties the camera to it and lets the sky turn, and its death ends the run. The fixture listens to
 * the controller's events and records them, so tests can check their order and number as well as
 * the final state. Nothing moves between frames, so each test sets its fields first and then
 * steps.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "app/game.hpp"
#include "app/skybox_rotator.hpp"
#include "modes/main_game_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"
#include "player/camera_follow.hpp"
#include "player/player_controller.hpp"
#include "scenes/templates/player_template.hpp"

namespace prism {
namespace {
using ::testing::ElementsAre;
using GameState = GameController::GameState;
using PlayerState = PlayerController::PlayerState;

constexpr float DT = 0.02f;

// The run's spine in miniature: the Game, the player from its template just
// above a long ground, a follow camera behind it, and the main game
// controller with the sky rotator beside a sky.
class MainGameControllerTest : public ::testing::Test {
protected:
    // The ground box is 1 high with its centre at -0.5, so its top lies at y = 0; along z it
    // reaches from -10 to 990, long enough that no test runs off its end.
    MainGameControllerTest() {
        auto& ground = GameObject::Create("Ground");
        ground.tag = "Ground";
        ground.transform().localPosition = {0, -0.5f, 490};
        ground.AddComponent<BoxCollider>().size = {20, 1, 1000};
        cameraObject.transform().localPosition = {0, 5, -8};
        sky.AddComponent<RenderSettings>().skybox = skyMaterial;

        // The references and listeners are in place before any frame runs; the change from Inited
        // to Gaming comes in the first frame and would otherwise be missed.
        controller.player = &player;
        controller.cameras = {&camera};
        controller.onGameStateChanged.Add(this, [this](GameController&, GameState from, GameState to) {
            states.push_back({from, to});
        });
        controller.onPlayerReady.Add(this, [this](GameController& sender, PlayerBase* ready) {
            EXPECT_EQ(&sender, &controller);
            readyPlayers.push_back(ready);
            // Gravity is sampled inside the callback, since a look after the frame could not tell
            // whether it was switched before or after the event.
            gravityAtReady = Physics::gravity();
        });
    }

    void Frames(int n) { engine.RunFrames(n, DT); }
    // The limit of 500 frames is 10 seconds of game time, so a state that is never reached fails
    // instead of hanging. The assertion leaves this helper alone: the calling test goes on after a
    // failure.
    void RunUntil(PlayerState state, int limit = 500) {
        for (int i = 0; i < limit && player.State() != state; ++i) engine.Frame(DT);
        ASSERT_EQ(player.State(), state);
    }
    // Lands the player and runs into the step that turns Landing into Running.
    void RunUntilRunning() {
        RunUntil(PlayerState::Landing);
        engine.Frame(DT);
    }
    float SkyRotation() const { return skyMaterial->GetFloat(SkyMaterial::ROTATION); }

    struct Change {
        GameState from, to;
        bool operator==(const Change&) const = default;
    };

    // Members are built in the order of declaration, so the engine must stay first: the
    // initialisers below create objects and components that live in it.
    Engine engine;
    Game& game = GameObject::Create("Game").AddComponent<Game>();
    // The fixture keeps its own reference to the material, so the rotation can still be read after
    // the sky object is destroyed.
    std::shared_ptr<Material> skyMaterial = SkyMaterial::Create(Color::white(), Color::white(), Color::white());
    GameObject& sky = GameObject::Create("Sky");
    GameObject& playerObject = Instantiate(*PlayerTemplate(), Vec3(0, 0.5f, 0), Quat::identity());
    PlayerController& player = *playerObject.GetComponent<PlayerController>();
    GameObject& cameraObject = GameObject::Create("Main Camera");
    CameraFollow& camera = cameraObject.AddComponent<CameraFollow>();
    GameObject& controllerObject = GameObject::Create("MainGameController");
    MainGameController& controller = controllerObject.AddComponent<MainGameController>();
    SkyboxRotator& rotator = controllerObject.AddComponent<SkyboxRotator>();

    std::vector<Change> states;
    std::vector<PlayerBase*> readyPlayers;
    Vec3 gravityAtReady;
};

TEST_F(MainGameControllerTest, FirstFrameStartsTheRun) {
    EXPECT_EQ(controller.State(), GameState::Inited);
    EXPECT_EQ(GameController::Instance(), &controller);
    engine.Frame(DT);
    EXPECT_EQ(controller.State(), GameState::Gaming);
    EXPECT_THAT(states, ElementsAre(Change{GameState::Inited, GameState::Gaming}));
    EXPECT_EQ(Physics::gravity(), Vec3(0, -4, 0)) << "the player's idle gravity until it lands";
    EXPECT_TRUE(readyPlayers.empty());
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

TEST_F(MainGameControllerTest, TheFirstLandingMakesThePlayerReadyOnce) {
    RunUntil(PlayerState::Landing);
    // An assertion and not an expectation, because the checks below make no sense without a ready
    // player.
    ASSERT_THAT(readyPlayers, ElementsAre(&player));
    EXPECT_EQ(gravityAtReady, Vec3(0, -9.8f, 0)) << "gravity is switched before onPlayerReady is raised";
    EXPECT_TRUE(rotator.rotateEnabled);
    ASSERT_EQ(player.cameras.size(), 1u);
    EXPECT_EQ(player.cameras[0].Get(), &camera);
    EXPECT_EQ(camera.target.Get(), &playerObject);

    // The camera keeps the framing it had at that moment while the player runs on.
    const Vec3 offset = cameraObject.transform().position() - playerObject.transform().position();
    // 100 frames are 2 seconds of running, long enough for a camera that does not follow to fall
    // far outside the tolerance.
    Frames(100);
    const Vec3 now = cameraObject.transform().position() - playerObject.transform().position();
    EXPECT_NEAR(now.y, offset.y, 0.05f);
    EXPECT_NEAR(now.z, offset.z, 0.5f) << "trailing by about one step's catch-up at running speed";

    // Ordinary landings (Landing -> Running) raise no second player ready.
    player.SetInputData({0, 1});
    // The second input component makes the player jump, which is how a second landing is brought
    // about.
    engine.Frame(DT);
    ASSERT_EQ(player.State(), PlayerState::Jumping);
    RunUntilRunning();
    EXPECT_EQ(readyPlayers.size(), 1u);
    EXPECT_EQ(player.cameras.size(), 1u);
    EXPECT_EQ(controller.State(), GameState::Gaming);
}

TEST_F(MainGameControllerTest, DeathEndsTheRunWithOverOnce) {
    RunUntilRunning();
    // Drops the earlier change to Gaming, so the list below holds just what the death causes.
    states.clear();
    std::vector<PlayerState> stateAtOver;
    // The state is read at the moment Over is raised. The address of the vector serves as the
    // listener's key, apart from the fixture's own, which uses this.
    controller.onGameStateChanged.Add(&stateAtOver, [&](GameController&, GameState, GameState to) {
        if (to == GameState::Over) stateAtOver.push_back(player.State());
    });
    player.PlayerDead();
    // A repeated death must not raise Over a second time.
    player.PlayerDead();
    Frames(10);
    EXPECT_THAT(states, ElementsAre(Change{GameState::Gaming, GameState::Over}));
    EXPECT_THAT(stateAtOver, ElementsAre(PlayerState::Dead)) << "Over is set inside the player's death";
}

TEST_F(MainGameControllerTest, ControllerOutlivingOrPrecedingThePlayerTearsDownCleanly) {
    engine.Frame(DT);
    // The player goes first here and the controller second; each is given a frame so that its
    // teardown is done before the next step.
    Destroy(playerObject);
    engine.Frame(DT);
    Destroy(controllerObject);
    engine.Frame(DT);
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST_F(MainGameControllerTest, DestroyedControllerIsNoLongerCalledByThePlayer) {
    engine.Frame(DT);
    Destroy(controllerObject);
    engine.Frame(DT);
    // A count of zero shows that the controller took its listener off the player; one left behind
    // would be called by PlayerDead below, after its owner is gone.
    EXPECT_EQ(player.onPlayerStateChanged.Count(), 0u);
    player.PlayerDead();
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST_F(MainGameControllerTest, TheSkyTurnsOnGameTimeOnlyOnceThePlayerIsReady) {
    rotator.initRotation = 12;
    engine.Frame(DT);
    EXPECT_FLOAT_EQ(SkyRotation(), 12) << "set from initRotation on the first frame";
    // The player falls for half a second before landing: the sky stands still.
    Frames(10);
    // A fall of 0.5 at the idle gravity of 4 takes sqrt(2 * 0.5 / 4) = 0.5 s, and the 11 frames so
    // far are 0.22 s, so the player is still in the air.
    ASSERT_EQ(player.State(), PlayerState::Idle);
    EXPECT_FLOAT_EQ(SkyRotation(), 12);
    RunUntil(PlayerState::Landing);
    const float atReady = SkyRotation();
    // At 1 degree per second one frame turns the sky by 0.02 degrees, which is DT; the rest is
    // rounding.
    EXPECT_NEAR(atReady, 12, DT + 1e-4f) << "at most the landing frame's own turn";
    Frames(100);
    EXPECT_NEAR(SkyRotation(), atReady + 2, 1e-3f) << "1 degree per second";
    game.PauseGame();
    // The frames still run during the pause, but they add no game time, so the angle must not
    // move.
    Frames(100);
    EXPECT_NEAR(SkyRotation(), atReady + 2, 1e-3f) << "paused: no game time";
    game.ResumeGame();
    // Rotation was switched on at player ready, so this toggle switches it off.
    rotator.ToggleSkyboxRotation();
    const float stopped = SkyRotation();
    Frames(50);
    EXPECT_FLOAT_EQ(SkyRotation(), stopped);
}

TEST_F(MainGameControllerTest, SkyRotatorWithoutASkyDoesNothing) {
    Destroy(sky);
    engine.Frame(DT);
    // Rotation is switched on by hand and also asked for directly, so both ways to the missing sky
    // are tried.
    rotator.rotateEnabled = true;
    rotator.SkyboxRotation(90);
    engine.RunSeconds(1, DT);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
    EXPECT_FLOAT_EQ(SkyRotation(), 0);
}

}  // namespace
}  // namespace prism
