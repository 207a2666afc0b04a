#pragma once
// The endless mode at sunset: the main game scene with its road pieces
// displaced in height, and EndlessSunset setting blocks and items on the
// piece under them.
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* ENDLESS_SUNSET_SCENE_NAME = "EndlessSunset";
// Read over the main game scene's tunables: the sky, the road's displacement box, the horizon.
inline constexpr const char* ENDLESS_SUNSET_SCENE_CONFIG = "scenes/endless_sunset.json";

void BuildEndlessSunsetScene(Scene& scene);

}  // namespace prism
