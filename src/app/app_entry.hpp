#pragma once
// The entry scene's start-up: loads the main game scene in the background
// with its activation held back, makes the shared objects that live for the
// whole process, and fills a progress bar; the main scene takes over only
// once the bar has filled.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/slider.hpp"

namespace prism {

class AppEntry : public Component {
public:
    // The engine's load progress stops here while activation is held back.
    static constexpr float HELD_PROGRESS = 0.9f;
    // The bar fills the rest at 0.3 a second.
    static constexpr float FILL_RATE = 0.1f * 3;
    // How far the bar moves towards `loaded` each frame.
    static constexpr float BAR_SMOOTHING = 0.6f;

    // Made once at start-up, in order, at the top level.
    std::vector<TemplateRef> preloads;
    std::string GameSceneName = "MainGame";
    std::shared_ptr<AsyncOperation> prog;
    Ref<Slider> progressSlider;
    // What the bar moves towards, 0 to 1.
    float loaded = 0;

    // Where StartNetworkTest reaches: one ping and two web requests.
    std::string networkTestPingAddress;
    std::vector<std::string> networkTestUrls;

    // Starts the ping and the web requests and ignores their results.
    void StartNetworkTest();

    // A missing slider is an error here (logged by the engine); the frames
    // that follow check for it.
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace prism
