#pragma once
// The diamond counter every screen that shows diamonds uses, and the flying
// diamonds it sends: three slots "Diamond0" to "Diamond2" in a row (red,
// yellow, blue), each an icon of its colour with its count "Count" beside
// it and the sound of spending that colour. The counter's own sound plays
// when a reward has landed.
#include <array>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class DiamondsHUD;

// In colour-index order: red, yellow, blue.
inline constexpr std::array<Color, 3> DIAMOND_COLORS{{
    {0.95f, 0.25f, 0.30f},
    {1.00f, 0.82f, 0.20f},
    {0.25f, 0.55f, 1.00f},
}};

// A counter under `parent` whose pivot sits at `anchor` of the parent's
// rectangle, moved by `position`.
DiamondsHUD& BuildDiamondsHUD(GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position);
// A small diamond of the colour, as the counter's flights show it.
TemplateRef AnimDiamondTemplate(int colorIndex);

}  // namespace prism
