#include "scenes/main_game_scene.hpp"


#include "app/skybox_rotator.hpp"
#include "audio/bgm_starter.hpp"
#include "modes/main_game_controller.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/input/swipe_recognizer.hpp"
#include "platform/input/tap_recognizer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"
#include "player/camera_follow.hpp"
#include "player/input_controller.hpp"
#include "player/player_controller.hpp"
#include "player/run_recorder.hpp"
#include "scenes/endless_road.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"
#include "scenes/templates/player_template.hpp"

namespace prism {
namespace {

struct CameraConfig {
    Vec3 position{0, 5, -8};
    float pitch = 18;
    template <class V>
    void Members(V& v) {
        v("position", position);
        v("pitch", pitch);
    }
};

struct SkyConfig {
    float rotationPerSecond = 1;
    Color top{0.22f, 0.42f, 0.78f};
    Color horizon{0.78f, 0.86f, 0.95f};
    Color bottom{0.35f, 0.38f, 0.45f};
    template <class V>
    void Members(V& v) {
        v("rotationPerSecond", rotationPerSecond);
        v("top", top);
        v("horizon", horizon);
        v("bottom", bottom);
    }
};

struct InputConfig {
    float timeBetweenActions = 0.1f;
    float tapOfClickArea = 0.5f;
    template <class V>
    void Members(V& v) {
        v("timeBetweenActions", timeBetweenActions);
        v("tapOfClickArea", tapOfClickArea);
    }
};

struct SwipeConfig {
    SwipeRecognizer::Settings settings;
    template <class V>
    void Members(V& v) {
        v("minDistance", settings.minDistance);
        v("maxDuration", settings.maxDuration);
    }
};

struct TapConfig {
    TapRecognizer::Settings settings;
    template <class V>
    void Members(V& v) {
        v("maxMovement", settings.maxMovement);
        v("maxDuration", settings.maxDuration);
    }
};

struct MainGameSceneConfig {
    Vec3 playerStart{0, 1.5f, 0};
    float laneWidth = 2;
    EndlessRoadConfig world;
    CameraConfig camera;
    Vec3 gravity{0, -9.8f, 0};
    SkyConfig sky;
    InputConfig input;
    SwipeConfig swipe;
    TapConfig tap;
    template <class V>
    void Members(V& v) {
        v("playerStart", playerStart);
        v("laneWidth", laneWidth);
        v("world", world);
        v("camera", camera);
        v("gravity", gravity);
        v("sky", sky);
        v("input", input);
        v("swipe", swipe);
        v("tap", tap);
    }
};

}  // namespace

EndlessRoad BuildEndlessRunScene(const char* overlayConfig, std::string_view sceneName) {
    auto config = ReadSceneConfig<MainGameSceneConfig>(MAIN_GAME_SCENE_CONFIG);
    if (overlayConfig) ReadSceneConfigInto(overlayConfig, config);
    const Vec3 start = config.playerStart;
    // First of all, so it wakes before anything of the scene draws a random number.
    GameObject::Create("RunRecorder").AddComponent<RunRecorder>();

    PlayerTemplateSettings playerSettings;
    playerSettings.laneWidth = config.laneWidth;
    GameObject& playerObject = Instantiate(*PlayerTemplate(playerSettings), start, Quat::identity());
    const EndlessRoad world = BuildEndlessRoad(config.world, *playerObject.GetComponent<PlayerController>());

    GameObject& input = GameObject::Create("InputController");
    auto& swipe = input.AddComponent<SwipeRecognizer>();
    swipe.settings = config.swipe.settings;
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
    sky.AddComponent<RenderSettings>().skybox =
        SkyMaterial::Create(config.sky.top, config.sky.horizon, config.sky.bottom);

    GameObject& controllerObject = GameObject::Create("MainGameController");
    auto& controller = controllerObject.AddComponent<MainGameController>();
    controller.player = playerObject.GetComponent<PlayerController>();
    controller.cameras = {&follow};
    controller.gravity = config.gravity;
    controllerObject.AddComponent<SkyboxRotator>().RotationPerSecond = config.sky.rotationPerSecond;

    GameObject::Create("BGM").AddComponent<BGMStarter>().bgmClip = AudioClipLibrary::Shared().Get(GAME_MUSIC);
    BuildMainGameUI(sceneName);
    return world;
}

void BuildMainGameScene(Scene& scene) { BuildEndlessRunScene(nullptr, scene.name()); }

}  // namespace prism
