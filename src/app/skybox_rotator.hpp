#pragma once
// Turns the scene's sky about the vertical axis on game time, once enabled
// (the main game controller enables it when the player becomes ready), so the
// sky stands still while the game is paused.
#include "platform/core/component.hpp"

namespace prism {

class SkyboxRotator : public Component {
public:
    // Degrees of sky rotation per second of game time.
    float RotationPerSecond = 1;
    // The rotation runs only while true.
    bool rotateEnabled = false;
    // The current sky rotation in degrees.
    float initRotation = 0;

    // Sets the sky material's rotation; a scene without a sky is left as it is.
    void SkyboxRotation(float degrees);
    void ToggleSkyboxRotation();

    void Start() override;
    void Update() override;
};

}  // namespace prism
