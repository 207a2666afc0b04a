#pragma once
// Loads a scene in the background with its switch held back, turning the
// spinner "Indicator" (a fixed -10 degrees a frame about its forward axis)
// while it loads, and switches to it once loading is done and
// `openSceneAfterDone` more seconds have passed. Idle (disabled, spinner
// hidden) until StartLoadScene.
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_manager.hpp"

namespace prism {

class Image;

class AnimationSceneLoader : public Component {
public:
    using OnSceneLoaded = Event<AnimationSceneLoader&, const std::string&>;
    using OnSceneLoading = Event<AnimationSceneLoader&, const std::string&, float>;

    static constexpr const char* INDICATOR_CHILD = "Indicator";
    static constexpr float INDICATOR_DEGREES_PER_FRAME = -10;
    // A held-back load stops here until it may switch.
    static constexpr float HELD_PROGRESS = 0.9f;

    // When the scene is switched to.
    OnSceneLoaded onSceneLoaded;
    // Every frame while it loads, with the load's progress.
    OnSceneLoading onSceneLoading;
    float openSceneAfterDone = 0;

    // A scene that cannot load is logged and the loader stays idle.
    void StartLoadScene(const std::string& name);
    // The scene being loaded; empty when idle.
    const std::string& loadingScene() const { return sceneName; }

    void Awake() override;
    void Update() override;

private:
    void ShowIndicator(bool shown);

    Ref<Image> indicator;
    std::shared_ptr<AsyncOperation> loadingProc;
    std::string sceneName;
    float openSceneTimer = 0;
};

}  // namespace prism
