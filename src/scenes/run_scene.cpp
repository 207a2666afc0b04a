/*
 * Creates the parts common to every run and wires them together. The player comes first, then the
 * caller's world, which may depend on the player; input, camera, light and sky follow. The main
 * game controller comes after them because it takes pointers to the player and the follow camera.
 */
#include "scenes/run_scene.hpp"

#include "app/skybox_rotator.hpp"
#include "modes/main_game_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"
#include "player/camera_follow.hpp"
#include "player/input_controller.hpp"
#include "player/player_controller.hpp"
#include "scenes/templates/player_template.hpp"

namespace prism {

RunScene BuildRunScene(const RunSceneConfig& config, const std::function<void(PlayerController&)>& buildWorld) {

    PlayerTemplateSettings playerSettings;
    // Set before the template is made, since the player is instantiated from it on the next line.
    playerSettings.laneWidth = config.laneWidth;
    GameObject& playerObject = Instantiate(*PlayerTemplate(playerSettings), config.playerStart, Quat::identity());
    PlayerController& player = *playerObject.GetComponent<PlayerController>();
    // Called once, directly and before this function returns, so a callback may capture the
    // caller's locals by reference. An empty std::function would throw here.
    buildWorld(player);

    GameObject& input = GameObject::Create("InputController");
    auto& swipe = input.AddComponent<SwipeRecognizer>();
    swipe.settings = config.swipe.settings;
    // Both recognisers start disabled, so no gesture is reported until something enables them.
    swipe.SetEnabled(false);
    auto& tap = input.AddComponent<TapRecognizer>();
    tap.settings = config.tap.settings;
    tap.SetEnabled(false);
    auto& inputController = input.AddComponent<InputController>();
    inputController.timeBetweenActions = config.input.timeBetweenActions;
    inputController.tapOfClickArea = config.input.tapOfClickArea;

    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = Camera::MAIN_CAMERA_TAG;
    camera.transform().localPosition = config.camera.position;
    camera.transform().localRotation = Quat::Euler(config.camera.pitch, 0, 0);
    camera.AddComponent<Camera>();
    auto& follow = camera.AddComponent<CameraFollow>();

    GameObject& light = GameObject::Create("Directional Light");
    light.transform().localRotation = Quat::Euler(50, -30, 0);
    light.AddComponent<Light>();

    GameObject& sky = GameObject::Create("Sky");
    auto& settings = sky.AddComponent<RenderSettings>();
    settings.skybox = SkyMaterial::Create(config.sky.top, config.sky.horizon, config.sky.bottom);
    // Linear fog divides by end - start, so an equal or reversed pair turns it off: 60 and 650
    // give fog, 60 and 60 give none.
    settings.fog = config.fog.end > config.fog.start;
    // The same colour as the sky's horizon, so that the far road blends into the sky without an
    // edge.
    settings.fogColor = config.sky.horizon;
    settings.fogMode = RenderSettings::FogMode::Linear;
    settings.fogStartDistance = config.fog.start;
    settings.fogEndDistance = config.fog.end;

    GameObject& controllerObject = GameObject::Create("MainGameController");
    auto& controller = controllerObject.AddComponent<MainGameController>();
    controller.player = &player;
    // One follow camera is registered; a further camera that should follow the run has to be added
    // to this list.
    controller.cameras = {&follow};
    controller.gravity = config.gravity;
    controllerObject.AddComponent<SkyboxRotator>().RotationPerSecond = config.sky.rotationPerSecond;
    // Both are references to objects the scene owns, so the result must not be kept beyond the
    // scene's life.
    return {player, controller};
}

}  // namespace prism
