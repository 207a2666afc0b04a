/*
 * Stores the gradient's colours as named material properties and reads them back as plain values
 * for the view.
 */
#include "platform/render/sky_material.hpp"

namespace prism {

std::shared_ptr<Material> SkyMaterial::Create(Color top, Color horizon, Color bottom, Color glow) {
    auto m = std::make_shared<Material>("Sky", horizon);
    m->SetColor(TOP_COLOR, top);
    m->SetColor(HORIZON_COLOR, horizon);
    m->SetColor(BOTTOM_COLOR, bottom);
    m->SetColor(GLOW_COLOR, glow);
    m->SetFloat(ROTATION, 0);
    return m;
}

SkyMaterial::Colors SkyMaterial::Read(const Material& sky) {
    // Checks before reading, so a plain red material gives a red top, horizon and bottom.
    auto get = [&](std::string_view name, Color fallback) {
        return sky.HasProperty(name) ? sky.GetColor(name) : fallback;
    };
    return {get(TOP_COLOR, sky.color()), get(HORIZON_COLOR, sky.color()), get(BOTTOM_COLOR, sky.color()),
            get(GLOW_COLOR, Color::clear())};
}

}  // namespace prism
