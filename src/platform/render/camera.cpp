/*
 * Keeps a camera listed while it is enabled and builds its matrices afresh on each call. The main
 * camera is the tagged one enabled earliest; depth plays no part in the choice.
 */
#include "platform/render/camera.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/enabled_components.hpp"

namespace prism {

// Keeps the list from holding a dangling pointer; it finds nothing to erase if OnDisable has
// already run.
Camera::~Camera() { EnabledComponents<Camera>::Remove(*this); }

Camera* Camera::main() {
    return EnabledComponents<Camera>::FindFirst(Engine::Current(),
                                                [](const Camera& c) { return c.CompareTag(MAIN_CAMERA_TAG); });
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::View(t.position(), t.rotation());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { EnabledComponents<Camera>::Add(*this); }
void Camera::OnDisable() { EnabledComponents<Camera>::Remove(*this); }

}  // namespace prism
