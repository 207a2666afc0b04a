/*
 * Enabling lists a light and disabling or destroying it unlists it; Current accepts whichever
 * listed light the search meets first.
 */
#include "platform/render/light.hpp"

#include "platform/render/enabled_components.hpp"

namespace prism {

Light::~Light() { EnabledComponents<Light>::Remove(*this); }

Light* Light::Current() {
    return EnabledComponents<Light>::FindFirst(Engine::Current(), [](const Light&) { return true; });
}

void Light::OnEnable() { EnabledComponents<Light>::Add(*this); }
void Light::OnDisable() { EnabledComponents<Light>::Remove(*this); }

}  // namespace prism
