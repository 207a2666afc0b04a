#pragma once
// What a backend gets to draw one camera's view: matrices, how to clear, the
// sky, fog and light, and the visible meshes sorted into batches (runs of
// items sharing a mesh, drawn with one instanced call each).
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/matrix4x4.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"

namespace prism {

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 model;
    Color color;      // material colour
    float viewDepth;  // distance along the view axis, for ordering transparent items
    uint32_t order;   // gathering order, so sorting is deterministic
};

struct DrawBatch {
    uint32_t firstItem = 0;
    uint32_t count = 0;
    bool transparent = false;
};

struct FogView {
    bool enabled = false;
    RenderSettings::FogMode mode = RenderSettings::FogMode::Linear;
    Color color;
    float density = 0, start = 0, end = 0;
};

struct CameraView {
    Matrix4x4 view, projection, viewProjection;
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60, aspect = 1;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::Skybox;
    Color clearColor;
    bool drawSky = false;
    SkyMaterial::Colors sky;
    float skyRotation = 0;  // degrees about the vertical axis
    FogView fog;
    Vec3 lightDirection{0, -1, 0};      // the way the light travels
    Color lightColor = Color::black();  // colour times intensity; black without a light
    Color ambient;
    // Opaque batches first, then transparent ones from far to near.
    std::span<const DrawItem> items;
    std::span<const DrawBatch> batches;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // sky, mesh batches and UI batches
    int uiDrawCalls = 0;  // of drawCalls, the UI batches
    int meshesDrawn = 0;
    int meshesCulled = 0;  // outside the view
    int64_t triangles = 0;
    int uiCommands = 0;
};

}  // namespace prism
