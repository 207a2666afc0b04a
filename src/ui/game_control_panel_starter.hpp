#pragma once
// Opens the control panel by itself on the first launches: on its first
// frame, while the launch count is below `autoShowPanelBeforeLaunchTimes`,
// it pauses the game, opens the panel of PreloadedTemplates'
// controlDemoPanel on its own canvas, and resumes the game when the panel
// is about to close. It must sit on a canvas object.
#include "platform/core/component.hpp"

namespace prism {

class GameControlPanelStarter : public Component {
public:
    static constexpr const char* NOT_ON_CANVAS_MESSAGE = "GameControlPanelStarter should be attach to a canvas game object";

    int autoShowPanelBeforeLaunchTimes = 3;

    void Start() override;
};

}  // namespace prism
