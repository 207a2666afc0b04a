#pragma once
// Meshes with the lane colours' shapes painted on, the same shapes the HUD's
// bars show as sprites: a circle for red, a triangle pointing up for yellow,
// a square for blue (colour index 0, 1, 2). The paint is in the vertex
// colours, under the material's tint, so a shaped mesh draws in one go with
// its object's material, the same on every edition. Each throws
// std::out_of_range for a colour index other than 0..2.
#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace prism {

// A shape on both faces of a pickup's mesh, in the mesh's own units: centred
// at `centre`, `size` across, its two faces `depth` apart (one looking along
// -z, one along +z), just clear of the mesh's front and back.
struct ColorShapeEmblem {
    Vec3 centre;
    float size = 0.5f;
    float depth = 0.1f;
    // Multiplied by the pickup's tint: dark, so it reads on all three colours.
    Color ink{0.10f, 0.10f, 0.14f};
};

// `base` with the shape of `colorIndex` on its faces; its own vertices keep
// white, so the tint colours them as before.
std::shared_ptr<const Mesh> MeshWithEmblem(const Mesh& base, int colorIndex, const ColorShapeEmblem& emblem);

// A road's lane strip: a box `size` big, centred, coloured `color`.
std::shared_ptr<const Mesh> LaneStripMesh(Vec3 size, Color color);

// The shapes on a lane strip's top, lying flat in a row along it.
struct ColorShapeRow {
    // About this far apart, evenly over the strip with half a step left at
    // each end, so that strips laid end to end keep one rhythm.
    float spacing = 6;
    // Across and along the strip; the top of the shape points along +z.
    Vec2 size{0.8f, 1.4f};
    // Above the strip's top.
    float lift = 0.005f;
    Color paint{0.96f, 0.96f, 0.93f};
};

// The strip with a row of `colorIndex`'s shape. Throws std::invalid_argument
// for a size, spacing or shape size that is not positive.
std::shared_ptr<const Mesh> LaneStripMesh(Vec3 size, Color color, int colorIndex, const ColorShapeRow& row);

}  // namespace prism
