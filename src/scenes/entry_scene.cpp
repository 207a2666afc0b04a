/*
 * Builds the start-up screen from its content file. The config is read first, then a canvas gets a
 * full-screen background and a progress bar, and a separate object gets the menu tune. AppEntry is
 * added last, on the canvas root, and receives the preload templates, the name of the scene to go
 * to and the network test values. The layout helpers work on objects from CreateUIObject, whose
 * RectTransform they use.
 */
#include "scenes/entry_scene.hpp"

#include <string>
#include <vector>

#include "app/app_entry.hpp"
#include "audio/bgm_starter.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_config.hpp"

namespace prism {
namespace {

struct NetworkTestConfig {
    std::string pingAddress;
    std::vector<std::string> urls;
    template <class V>
    void Members(V& v) {
        v("pingAddress", pingAddress);
        v("urls", urls);
    }
};

struct EntrySceneConfig {
    std::string GameSceneName = "Home";
    // Started here, it plays on into the scene that asks for the same tune.
    std::string music = "MenuMusic";
    NetworkTestConfig networkTest;
    template <class V>
    void Members(V& v) {
        v("GameSceneName", GameSceneName);
        v("music", music);
        v("networkTest", networkTest);
    }
};

const Color BACKGROUND_COLOR{0.08f, 0.08f, 0.12f, 1};
const Color TRACK_COLOR{0.2f, 0.2f, 0.26f, 1};
const Color FILL_COLOR{0.95f, 0.75f, 0.2f, 1};

// Makes an object fill its parent: the anchors sit on the parent's corners and the zero size delta
// adds nothing to that. The RectTransform is dereferenced unchecked, so pass only UI objects.
void Stretch(GameObject& o) {
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
}

// A bar across the lower part of the screen, filled from the left.
void BuildProgressBar(GameObject& parent) {
    GameObject& bar = CreateUIObject("ProgressBar", &parent);
    auto& barRect = *bar.GetComponent<RectTransform>();
    // Both anchors share y = 0.15, so the height comes from the size delta alone, 24 units.
    // Across, the bar spans 0.2 to 0.8, which is 60 percent of the parent's width.
    barRect.SetAnchors({0.2f, 0.15f}, {0.8f, 0.15f});
    barRect.SetSizeDelta({0, 24});
    bar.AddComponent<Image>().color = TRACK_COLOR;
    auto& slider = bar.AddComponent<Slider>();
    // The bar only shows progress, so the player must not be able to drag it.
    slider.interactable = false;

    GameObject& fillArea = CreateUIObject("Fill Area", &bar);
    Stretch(fillArea);
    GameObject& fill = CreateUIObject("Fill", &fillArea);
    Stretch(fill);
    fill.AddComponent<Image>().color = FILL_COLOR;
    // The slider gets the inner rect, not the area around it; the area stays stretched over the
    // bar as the frame the fill is measured in.
    slider.fillRect = fill.GetComponent<RectTransform>();
}

}  // namespace

void BuildEntryScene(Scene&) {
    const auto config = ReadSceneConfig<EntrySceneConfig>(ENTRY_SCENE_CONFIG);

    GameObject& root = CreateUIObject("AppEntry", nullptr);
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    GameObject& background = CreateUIObject("Background", &root);
    Stretch(background);
    background.AddComponent<Image>().color = BACKGROUND_COLOR;
    BuildProgressBar(root);

    GameObject::Create("BGM").AddComponent<BGMStarter>().bgmClip = AudioClipLibrary::Shared().Get(config.music);

    auto& entry = root.AddComponent<AppEntry>();
    // These are templates, not instances: this scene does not call CreatePreloads() itself.
    // Preloads() also loads the app config as it runs.
    entry.preloads = Preloads();
    entry.GameSceneName = config.GameSceneName;
    entry.networkTestPingAddress = config.networkTest.pingAddress;
    entry.networkTestUrls = config.networkTest.urls;
}

}  // namespace prism
