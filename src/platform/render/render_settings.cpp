/*
 * Keeps settings listed while they are enabled, and looks up the last one listed for the current
 * engine.
 */
#include "platform/render/render_settings.hpp"

#include "platform/render/enabled_components.hpp"

namespace prism {

// Removal is repeated here so that no pointer to a destroyed object stays listed.
RenderSettings::~RenderSettings() { EnabledComponents<RenderSettings>::Remove(*this); }

RenderSettings* RenderSettings::Active() { return EnabledComponents<RenderSettings>::Last(Engine::Current()); }

Material* RenderSettings::ActiveSkybox() {
    RenderSettings* s = Active();
    return s ? s->skybox.get() : nullptr;
}

void RenderSettings::OnEnable() { EnabledComponents<RenderSettings>::Add(*this); }
void RenderSettings::OnDisable() { EnabledComponents<RenderSettings>::Remove(*this); }

}  // namespace prism
