/*
 * Advances a sky angle by game time and writes it to the active sky material. The angle is kept
 * while rotation is off, so turning resumes where it stopped.
 */
#include "app/skybox_rotator.hpp"

#include "platform/core/time.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"

namespace prism {

void SkyboxRotator::SkyboxRotation(float degrees) {
    if (Material* sky = RenderSettings::ActiveSkybox()) sky->SetFloat(SkyMaterial::ROTATION, degrees);
}

void SkyboxRotator::ToggleSkyboxRotation() {
    rotateEnabled = !rotateEnabled;
    SkyboxRotation(initRotation);
}

void SkyboxRotator::Start() { SkyboxRotation(initRotation); }

void SkyboxRotator::Update() {
    if (!rotateEnabled) return;
    // At 1 degree per second, a frame of 0.02 seconds adds 0.02 degrees.
    initRotation += Time::deltaTime() * RotationPerSecond;
    SkyboxRotation(initRotation);
}

}  // namespace prism
