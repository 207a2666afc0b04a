#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/mesh.hpp"

namespace prism {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<const Mesh> mesh;
};

}  // namespace prism
