#pragma once
// A directional light shining along its object's forward axis. The renderer
// lights the scene with the first enabled light of the running engine.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class Light final : public Component {
public:
    ~Light() override;

    Color color = Color::white();
    float intensity = 1;

    // The light of the running engine's scene, or null.
    static Light* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace prism
