#pragma once
// A perspective camera at its object's transform, looking along its forward
// (+z) axis. Every enabled camera renders, in order of `depth`.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/matrix4x4.hpp"

namespace prism {

class Camera final : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Used when clearFlags is SolidColor, or Skybox without a sky material.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    ClearFlags clearFlags = ClearFlags::Skybox;
    float depth = 0;

    // The first enabled camera tagged "MainCamera" in the running engine, or null.
    static Camera* main();

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace prism
