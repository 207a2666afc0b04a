#pragma once
// The gradient sky: a material whose colour properties give the colour
// overhead, at the horizon and below it, plus a soft glow low over the
// horizon, turned about the vertical axis by "_Rotation" degrees. A property
// the material lacks falls back to its main colour (no glow).
#include <memory>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/material.hpp"

namespace prism {

class SkyMaterial {
public:
    static constexpr std::string_view ROTATION = "_Rotation";
    static constexpr std::string_view TOP_COLOR = "_TopColor";
    static constexpr std::string_view HORIZON_COLOR = "_HorizonColor";
    static constexpr std::string_view BOTTOM_COLOR = "_BottomColor";
    // rgb the colour, alpha the strength
    static constexpr std::string_view GLOW_COLOR = "_GlowColor";

    static std::shared_ptr<Material> Create(Color top, Color horizon, Color bottom,
                                            Color glow = {1.0f, 0.9f, 0.7f, 0.5f});

    struct Colors {
        Color top, horizon, bottom, glow;
    };
    static Colors Read(const Material& sky);
};

}  // namespace prism
