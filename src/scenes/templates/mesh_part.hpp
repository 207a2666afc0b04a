#pragma once
// A visible part of a template or scene object: a child with a mesh, placed
// and scaled under its parent, drawn with a (usually shared) material.
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace prism {

GameObject& AddMeshPart(GameObject& parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                        Vec3 position, Vec3 scale, std::shared_ptr<Material> material);

}  // namespace prism
