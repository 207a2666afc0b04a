#pragma once
// Draws the UI's own pictures: a shape given as an inside test over a square
// of `side` texels (coordinates 0..side, y down), white with soft edges so an
// image's colour tints it, and an optional grey level so tinting keeps shading.
#include <functional>
#include <memory>

#include "platform/render/texture.hpp"

namespace prism {

using SpriteInside = std::function<bool(float x, float y)>;
using SpriteShade = std::function<float(float x, float y)>;

std::shared_ptr<const Texture> RasterizeSprite(int side, const SpriteInside& inside,
                                               const SpriteShade& shade = nullptr);

// Inside a rounded rectangle filling the square, corners of `radius`.
bool InRoundedSquare(float x, float y, float side, float radius);
// The outline of that rectangle, `width` wide, on its inner side.
bool InRoundedSquareFrame(float x, float y, float side, float radius, float width);

}  // namespace prism
