/*
 * Assembles an endless run: the config with an optional overlay, the recorder, the common run
 * parts with the road world built inside them, then music and UI. The plain main game scene and
 * its variants share this one path, and the world is returned for variants to extend.
 */
#include "scenes/main_game_scene.hpp"

#include <optional>

#include "audio/bgm_starter.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "player/run_recorder.hpp"
#include "scenes/endless_road.hpp"
#include "scenes/run_scene.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"

namespace prism {
namespace {

struct MainGameSceneConfig : RunSceneConfig {
    EndlessRoadConfig world;
    template <class V>
    void Members(V& v) {
        // The base members are read from the same JSON object, so "world" sits beside "camera" and
        // "sky", not around them.
        RunSceneConfig::Members(v);
        v("world", world);
    }
};

}  // namespace

EndlessRoad BuildEndlessRunScene(const char* overlayConfig, std::string_view sceneName) {
    auto config = ReadSceneConfig<MainGameSceneConfig>(MAIN_GAME_SCENE_CONFIG);
    // Read into the filled config, so members the overlay leaves out keep the main scene's values.
    if (overlayConfig) ReadSceneConfigInto(overlayConfig, config);
    // First of all, so it wakes before anything of the scene draws a random number.
    GameObject::Create("RunRecorder").AddComponent<RunRecorder>();
    // Empty until the callback fills it. BuildRunScene calls that callback once before it returns,
    // which is what makes the dereference at the end valid.
    std::optional<EndlessRoad> world;
    BuildRunScene(config, [&](PlayerController& player) { world.emplace(BuildEndlessRoad(config.world, player)); });
    GameObject::Create("BGM").AddComponent<BGMStarter>().bgmClip = AudioClipLibrary::Shared().Get(GAME_MUSIC);
    BuildMainGameUI(sceneName);
    return *world;
}

void BuildMainGameScene(Scene& scene) { BuildEndlessRunScene(nullptr, scene.name()); }

}  // namespace prism
