/*
 * Colours the material of one MeshRenderer, found on meshObject or else on its own object, and
 * throws when there is none.
 */
#include "world/color_renderer.hpp"

#include "platform/render/mesh_renderer.hpp"

namespace prism {

void ColorRenderer::RenderColor(Color color) {
    GameObject* target = meshObject.Get();
    if (!target) target = &gameObject();
    auto* renderer = target->GetComponent<MeshRenderer>();
    if (!renderer) throw NullReferenceError(Describe() + ": " + target->Path() + " has no MeshRenderer to tint");
    renderer->material().SetColor(color);
}

}  // namespace prism
