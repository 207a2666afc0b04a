#pragma once
// The loader of the checkpoint card: free; pressing it hides the panel's
// "Controls", greys out the card's button and loads the checkpoint scene
// through the card's AnimationSceneLoader.
#include <vector>

#include "modes/select_game_panel_scene_loader.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

class CheckPointLoader : public SelectGamePanelSceneLoader {
public:
    // Not read by this loader; the cards share the field.
    std::vector<Ref<GameObject>> lockItems;

    void LoadScene() override { StartGame(); }
    void StartGame();
};

}  // namespace prism
