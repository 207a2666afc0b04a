/*
 * Keeps a flat disc on the ground below its parent. Start finds the renderer; LateUpdate then
 * searches the ground boxes for the highest top under the parent and derives the disc's
 * visibility, place and size from it.
 */
#include "world/blob_shadow.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/shadow_ground.hpp"

namespace prism {
namespace {

// A disc lies flat when its face (along z) turns to point up.
const Quat FLAT = Quat::Euler(90, 0, 0);

}  // namespace

void BlobShadow::Start() {
    shown = gameObject().GetComponent<MeshRenderer>();
    if (!shown) throw NullReferenceError("BlobShadow needs a MeshRenderer on " + gameObject().Path());
}

void BlobShadow::LateUpdate() {
    const GameObject* caster = gameObject().parent();
    MeshRenderer* renderer = shown.Get();
    if (!caster || !renderer) return;
    const Vec3 above = caster->transform().position();
    bool found = false;
    float ground = 0;
    for (const Bounds& b : ShadowGround::Current().Boxes()) {
        if (above.x < b.min.x || above.x > b.max.x || above.z < b.min.z || above.z > b.max.z) continue;
        // Ground above the caster's centre would be the piece ahead of a step.
        if (b.max.y > above.y + 0.5f) continue;
        // Testing `found` first lets ground below y 0 replace the initial 0.
        if (!found || b.max.y > ground) ground = b.max.y;
        found = true;
    }
    // Only the renderer is switched off, so this method keeps running and can show the disc again.
    renderer->SetEnabled(found);
    if (!found) return;
    const float height = std::max(0.0f, above.y - ground);
    // With fadeHeight 8, a height of 2 gives 0.75, while 6 gives 0.25, raised to MIN_SHARE.
    const float share = std::clamp(1 - height / std::max(fadeHeight, 1e-3f), MIN_SHARE, 1.0f);
    transform().SetPosition({above.x, ground + LIFT, above.z});
    transform().SetRotation(FLAT);
    const Vec3 parentScale = caster->transform().lossyScale();
    const float d = size * share;
    // Cancels the inherited scale: d = 1 under a parent scaled 2 gives 0.5 locally. Lying flat,
    // the disc's y runs along z, hence parentScale.z.
    transform().localScale = {d / std::max(parentScale.x, 1e-3f), d / std::max(parentScale.z, 1e-3f), 0.1f};
}

}  // namespace prism
