#pragma once
// The icons buttons show, drawn as plain vector shapes on a 64-texel square
// (coordinates 0..64, y down): a house, a circular arrow, a podium, share
// nodes, a gear, a speaker, a note, pause bars, a cross and a play arrow.
// Each is an inside test
// for RasterizeSprite.
#include <array>

#include "platform/ui/sprite_raster.hpp"

namespace prism {

struct IconShape {
    const char* sprite;
    bool (*inside)(float x, float y);
};

inline constexpr int ICON_SIDE = 64;

extern const std::array<IconShape, 10> ICON_SHAPES;

}  // namespace prism
