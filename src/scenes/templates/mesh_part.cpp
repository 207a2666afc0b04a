/*
 * Creates a child object, sets its position and scale relative to the parent, and gives it a mesh
 * filter and a renderer.
 */
#include "scenes/templates/mesh_part.hpp"

#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace prism {

GameObject& AddMeshPart(GameObject& parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                        Vec3 position, Vec3 scale, std::shared_ptr<Material> material) {
    GameObject& part = GameObject::Create(name, &parent);
    part.transform().localPosition = position;
    part.transform().localScale = scale;
    part.AddComponent<MeshFilter>(mesh);
    // The material pointer came in by value, so it can be moved on; a caller sharing the material
    // keeps its own reference.
    part.AddComponent<MeshRenderer>(std::move(material));
    return part;
}

}  // namespace prism
