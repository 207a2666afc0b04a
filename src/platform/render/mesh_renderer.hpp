#pragma once
// Draws the mesh of the MeshFilter on its object with a material. The
// material is shared by handle until game code asks for material(): then the
// renderer makes its own copy (once) and uses it from then on, so tinting one
// object leaves the others that shared the material unchanged.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/placement_memo.hpp"
#include "platform/render/material.hpp"
#include "platform/render/matrix4x4.hpp"
#include "platform/render/mesh_filter.hpp"

namespace prism {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> shared) : material_(std::move(shared)) {}
    ~MeshRenderer() override;

    // The material in use: the shared one, or this renderer's instance once made.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Uses `shared` as it is; a later material() call copies it again.
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    // This renderer's own instance, copied from the shared material on first
    // use (named "<name> (Instance)"); a new default material when there is none.
    Material& material();
    bool hasMaterialInstance() const { return ownsInstance_; }

    // The mesh filter on the same object, or null.
    MeshFilter* meshFilter() const;
    // The object's local-to-world matrix, kept while the placement of the
    // object and those above it stays the same.
    const Matrix4x4& localToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
    mutable Ref<MeshFilter> filter_;
    mutable PlacementMemo placement_;
    mutable Matrix4x4 localToWorld_;
};

}  // namespace prism
