/*
 * Gives a caster a "Shadow" child made from a coin mesh scaled to a thin disc, and tells its
 * BlobShadow component the same size. Since all shadows share one material, a change to it shows
 * on every one of them.
 */
#include "scenes/templates/blob_shadow_part.hpp"

#include <memory>

#include "platform/render/material.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/blob_shadow.hpp"

namespace prism {
namespace {

// One translucent material for every shadow, so they are drawn together.
const std::shared_ptr<Material>& ShadowMaterial() {
    static const auto material = std::make_shared<Material>("BlobShadow", Color(0.02f, 0.03f, 0.06f, 0.38f));
    return material;
}

}  // namespace

GameObject& AddBlobShadow(GameObject& caster, float size) {
    GameObject& shadow = AddMeshPart(caster, "Shadow", PrimitiveMeshes::Coin(), Vec3::zero(), {size, size, 0.1f},
                                     ShadowMaterial());
    shadow.AddComponent<BlobShadow>().size = size;
    return shadow;
}

}  // namespace prism
