#pragma once
// Chooses, once at its first frame, how the canvas on its object scales with
// the screen: a screen narrower than the layout's reference aspect ratio
// (`standard_width` / `standard_height`) scales with its width, any other
// with its height, so the layout always fits on screen.
#include "platform/core/component.hpp"

namespace prism {

class AutoScaleWithScreen : public Component {
public:
    float standard_width = 1920;
    float standard_height = 1080;

    void Start() override;
};

}  // namespace prism
