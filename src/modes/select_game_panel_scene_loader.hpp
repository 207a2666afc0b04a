#pragma once
// The loader of a mode card: loads its scene at once, for free. The mode
// selection panel sets `panel` when it makes the card.
#include "modes/click_on_load_scene.hpp"
#include "platform/core/object.hpp"

namespace prism {

class SelectGamePanel;

class SelectGamePanelSceneLoader : public ClickOnLoadScene {
public:
    Ref<SelectGamePanel> panel;
};

}  // namespace prism
