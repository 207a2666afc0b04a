/*
 * Checks a block's settings and makes a template whose collider and visible cube have the same
 * size and centre. The material is created once per template, so blocks made from it share it.
 */
#include "scenes/templates/block_template.hpp"

#include <algorithm>

#include <memory>
#include <stdexcept>

#include "platform/physics/box_collider.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/block_collision_processor.hpp"
#include "scenes/templates/blob_shadow_part.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/auto_recycle_behind_target.hpp"

namespace prism {

TemplateRef BlockTemplate(const BlockSettings& settings) {
    if (settings.name.empty()) throw std::invalid_argument("a block needs a name");
    const Vec3 size = settings.size;
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw std::invalid_argument(settings.name + ": size must be positive");
    auto material = std::make_shared<Material>(settings.name, settings.color);
    const float behind = settings.recycleBehind;
    return MakeTemplate(settings.name, [size, material, behind](GameObject& o) {
        o.tag = BlockCollisionProcessor::BLOCK_TAG;
        auto& box = o.AddComponent<BoxCollider>();
        // Raised by half the height so that the box stands on its origin: a height of 0.8 puts the
        // centre at 0.4.
        box.center = {0, size.y / 2, 0};
        box.size = size;
        o.AddComponent<AutoRecycleBehindTarget>().behindDistance = {0, 0, behind};
        AddMeshPart(o, "Mesh", PrimitiveMeshes::Cube(), {0, size.y / 2, 0}, size, material);
        // The shadow is 15% wider than the longer horizontal side: 1.6 gives 1.84.
        AddBlobShadow(o, std::max(size.x, size.z) * 1.15f);
    });
}

}  // namespace prism
