/*
 * Steps a background load from Update, using the component's enabled state as its running switch.
 * StartLoadScene holds the scene's activation and enables the component; Update then reports
 * progress up to HELD_PROGRESS, counts the extra wait, releases the switch and disables the
 * component again.
 */
#include "modes/animation_scene_loader.hpp"

#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"

namespace prism {

void AnimationSceneLoader::Awake() {
    GameObject* child = gameObject().Find(INDICATOR_CHILD);
    indicator = child ? child->GetComponent<Image>() : nullptr;
    if (!indicator) Log::Warning(Describe() + ": no spinner \"Indicator\"; loads show none");
    ShowIndicator(false);
    SetEnabled(false);
}

void AnimationSceneLoader::ShowIndicator(bool shown) {
    if (Image* image = indicator.Get()) image->gameObject().SetActive(shown);
}

void AnimationSceneLoader::StartLoadScene(const std::string& name) {
    try {
        // If this throws, nothing has been changed yet, so the loader keeps its earlier state.
        loadingProc = SceneManager::LoadSceneAsync(name);
    } catch (const std::invalid_argument& e) {
        Log::Error(Describe() + ": cannot load \"" + name + "\": " + e.what());
        return;
    }
    loadingProc->allowSceneActivation = false;
    sceneName = name;
    ShowIndicator(true);
    openSceneTimer = 0;
    SetEnabled(true);
}

void AnimationSceneLoader::Update() {
    if (!loadingProc) {
        SetEnabled(false);
        ShowIndicator(false);
        return;
    }
    if (Image* image = indicator.Get()) image->transform().Rotate({0, 0, INDICATOR_DEGREES_PER_FRAME});
    const float progress = loadingProc->progress();
    if (progress < HELD_PROGRESS) {
        onSceneLoading.Raise(*this, sceneName, progress);
        return;
    }
    // Counts just the frames after loading is done. With openSceneAfterDone at 0.5 and frames of
    // 0.25 seconds the second such frame switches; at 0 the first one does.
    openSceneTimer += Time::deltaTime();
    if (openSceneTimer < openSceneAfterDone) return;
    loadingProc->allowSceneActivation = true;
    loadingProc.reset();
    onSceneLoaded.Raise(*this, sceneName);
    SetEnabled(false);
}

}  // namespace prism
