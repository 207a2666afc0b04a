/*
 * Steps the card loaders share when they start a scene; they act on the loader or panel passed in
 * and hold no state. SceneExists belongs first, because the other steps change the screen and
 * nothing here undoes them.
 */
#include "modes/mode_card_start.hpp"

#include "modes/animation_scene_loader.hpp"
#include "modes/select_game_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/button.hpp"

namespace prism {

bool ModeCardStart::SceneExists(Component& loader, const std::string& scene) {
    if (SceneManager::IsRegistered(scene)) return true;
    Log::Error(loader.Describe() + ": there is no scene \"" + scene + "\" to start; the card does nothing");
    return false;
}

void ModeCardStart::HideControls(SelectGamePanel* panel) {
    if (!panel) return;
    // A panel without such a child is left as it is.
    if (GameObject* controls = panel->gameObject().Find(SelectGamePanel::CONTROLS_CHILD)) controls->SetActive(false);
}

void ModeCardStart::DisableButton(Component& loader) {
    if (Button* button = loader.gameObject().GetComponentInChildren<Button>()) button->interactable = false;
}

void ModeCardStart::LoadThroughAnimation(Component& loader, const std::string& scene) {
    // Without an animated loader the scene is not loaded directly either; the error is the only
    // effect.
    if (auto* animated = loader.gameObject().GetComponentInChildren<AnimationSceneLoader>())
        animated->StartLoadScene(scene);
    else
        Log::Error(loader.Describe() + ": no AnimationSceneLoader to load \"" + scene + "\" with");
}

}  // namespace prism
