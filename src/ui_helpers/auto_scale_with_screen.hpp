#pragma once
// Chooses, at its first frame and again whenever the screen changes size (a
// window resized live), how the canvas on its object scales with the
// screen: a screen narrower than the layout's reference aspect ratio
// (`standard_width` / `standard_height`) scales with its width, any other
// with its height, so the layout always fits on screen, the same at a size
// reached by resizing as at that size from the start.
#include "platform/core/component.hpp"

namespace prism {

class AutoScaleWithScreen : public Component {
public:
    float standard_width = 1920;
    float standard_height = 1080;

    void Start() override;
    void Update() override;

private:
    void Apply();
    int appliedWidth = 0;
    int appliedHeight = 0;
};

}  // namespace prism
