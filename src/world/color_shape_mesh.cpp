/*
 * Chooses the mesh a MeshFilter draws from a stored colour index and the colour-shapes setting; a
 * change of either ends in ShowColorShapes.
 */
#include "world/color_shape_mesh.hpp"

#include <stdexcept>
#include <string>

#include "platform/render/mesh_filter.hpp"

namespace prism {

void ColorShapeMesh::ShowColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= COLOR_COUNT)
        throw std::out_of_range(Describe() + ": no colour " + std::to_string(colorIndex) + " to show the shape of");
    // Stored first because ShowColorShapes picks the mesh by it; a rejected index leaves the old
    // one.
    colorIndex_ = colorIndex;
    ShowColorShapes(colorShapesOn());
}

void ColorShapeMesh::ShowColorShapes(bool on) {
    MeshFilter* filter = meshFilter.Get();
    if (!filter) throw NullReferenceError(Describe() + ": no MeshFilter to show the lane shape on");
    const auto& shape = shaped[std::size_t(colorIndex_)];
    filter->mesh = on && shape ? shape : plain;
}

}  // namespace prism
