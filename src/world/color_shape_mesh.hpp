#pragma once
// Gives an object's mesh its lane colour's shape while the colour-shapes
// setting is on: the MeshFilter draws `shaped[colour]` (the same mesh with
// the shape painted on) instead of `plain`, and `plain` again when the
// setting is switched off. A road strip keeps its lane's colour; a pickup is
// told its colour with ShowColor when it is tinted. Swapping the mesh adds no
// objects and no draws to a pooled item.
#include <array>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/render/mesh.hpp"
#include "world/color_shapes_listener.hpp"

namespace prism {

class MeshFilter;

class ColorShapeMesh : public ColorShapesListener {
public:
    static constexpr int COLOR_COUNT = 3;

    Ref<MeshFilter> meshFilter;
    std::shared_ptr<const Mesh> plain;
    // By colour index; a colour without one shows `plain`.
    std::array<std::shared_ptr<const Mesh>, COLOR_COUNT> shaped;

    // Throws std::out_of_range for a colour index other than 0..2.
    void ShowColor(int colorIndex);
    int colorIndex() const { return colorIndex_; }

protected:
    void ShowColorShapes(bool on) override;

private:
    int colorIndex_ = 0;
};

}  // namespace prism
