#pragma once
// What the loaders of the mode cards do as they start their scene.
#include <string>

namespace prism {

class Component;
class SelectGamePanel;

class ModeCardStart {
public:
    // Hides the "Controls" child of the panel (the flip and home buttons).
    static void HideControls(SelectGamePanel* panel);
    // The first button below the loader stops taking presses.
    static void DisableButton(Component& loader);
    // The AnimationSceneLoader below the loader loads `scene`; none is logged.
    static void LoadThroughAnimation(Component& loader, const std::string& scene);
};

}  // namespace prism
