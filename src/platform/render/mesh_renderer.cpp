/*
 * Ties a renderer's material, mesh filter and matrix to its object, working out each on demand.
 * The const getters refresh mutable caches, and ownsInstance_ decides whether material() may hand
 * out the current material or must copy it first.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/enabled_components.hpp"

namespace prism {

// Disabling already unlisted it; this covers objects torn down without a disable.
MeshRenderer::~MeshRenderer() { EnabledComponents<MeshRenderer>::Remove(*this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    material_ = std::move(shared);
    ownsInstance_ = false;
}

Material& MeshRenderer::material() {
    // Returns a mutable reference, so the copy has to exist before the caller can write through
    // it. Later calls return the same instance until SetSharedMaterial clears the flag.
    if (!ownsInstance_) {
        if (material_) {
            material_ = std::allocate_shared<Material>(SlabAllocator<Material>(), *material_);
            material_->name += " (Instance)";
        } else {
            material_ = std::allocate_shared<Material>(SlabAllocator<Material>(), "Default-Material (Instance)");
        }
        ownsInstance_ = true;
    }
    return *material_;
}

MeshFilter* MeshRenderer::meshFilter() const {
    // A filter that is gone or being destroyed is looked up again, so a replacement is picked up;
    // while none exists, each call repeats the search.
    if (MeshFilter* f = filter_.Get(); f && !f->IsDestroying()) return f;
    filter_ = gameObject().GetComponent<MeshFilter>();
    return filter_.Get();
}

const Matrix4x4& MeshRenderer::localToWorld() const {
    if (!placement_.Unchanged(transform())) localToWorld_ = Matrix4x4::LocalToWorld(transform());
    return localToWorld_;
}

void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(*this); }
void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(*this); }

}  // namespace prism
