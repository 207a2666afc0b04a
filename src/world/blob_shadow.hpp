#pragma once
// A soft dark disc on the ground under the object it hangs from (the
// runner, a coin, a block), so that a thing in the air shows how high it is
// and where it will come down. It lies flat on the highest ground collider
// right below its parent, shrinks as the parent rises up to `fadeHeight`
// above it, and is hidden where there is no ground (over a gap).
//
// Its object is a child of the caster with a MeshRenderer (a flat disc);
// it is pooled and recycled with the caster.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class MeshRenderer;

class BlobShadow : public Component {
public:
    // Lifted this far over the ground, clear of the road's lane strips.
    static constexpr float LIFT = 0.025f;
    // The smallest share of `size` the shadow keeps high up.
    static constexpr float MIN_SHARE = 0.35f;

    // Diameter on the ground when the caster touches it.
    float size = 1;
    float fadeHeight = 8;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<MeshRenderer> shown;
};

}  // namespace prism
