#pragma once
// The built-in meshes, one shared instance of each per process so that every
// object using one can be drawn in the same batch. They are read-only; copy
// one (std::make_shared<Mesh>(*PrimitiveMeshes::Cube())) to change it.
#include <memory>

#include "platform/render/mesh.hpp"

namespace prism {

class PrimitiveMeshes {
public:
    // 1 x 1 x 1, centred, flat faces.
    static const std::shared_ptr<const Mesh>& Cube();
    // 1 x 1 in the x-y plane, centred, facing -z (towards a camera looking along +z).
    static const std::shared_ptr<const Mesh>& Quad();
    // A flat cylinder: radius 0.5, thickness 0.1 along z, so it faces the runner.
    static const std::shared_ptr<const Mesh>& Coin();
    // An eight-sided gem 1 high: a short crown above a long pointed base.
    static const std::shared_ptr<const Mesh>& Diamond();
};

}  // namespace prism
