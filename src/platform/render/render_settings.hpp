#pragma once
// The sky, fog and ambient light of a scene. Scene builders put one on a
// scene object, so the settings come and go with the scene; the renderer
// uses the most recently enabled one, and defaults (no sky, no fog) without.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"

namespace prism {

class RenderSettings final : public Component {
public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    static constexpr Color DEFAULT_AMBIENT{0.25f, 0.25f, 0.25f, 1};

    ~RenderSettings() override;

    // Drawn behind everything by cameras that clear to the sky (see SkyMaterial).
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;    // Exponential modes
    float fogStartDistance = 0;  // Linear mode
    float fogEndDistance = 300;
    Color ambientLight = DEFAULT_AMBIENT;

    // The settings in force in the running engine, or null.
    static RenderSettings* Active();
    // The sky material in force, or null: what "the scene's sky material" means to game code.
    static Material* ActiveSkybox();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace prism
