#pragma once
// What the loaders of the mode cards do as they start their scene.
#include <string>

namespace prism {

class Component;
class SelectGamePanel;

class ModeCardStart {
public:
    // Whether `scene` can be loaded; an error naming the loader when not, so
    // a card never takes diamonds or hides the panel's buttons for nothing.
    static bool SceneExists(Component& loader, const std::string& scene);
    // Hides the "Controls" child of the panel (the flip and home buttons).
    static void HideControls(SelectGamePanel* panel);
    // The first button below the loader stops taking presses.
    static void DisableButton(Component& loader);
    // The AnimationSceneLoader below the loader loads `scene`; none is logged.
    static void LoadThroughAnimation(Component& loader, const std::string& scene);
};

}  // namespace prism
