#pragma once
#include "platform/core/game_object.hpp"

namespace prism {

// The shared object of the player's assets (PlayerAssetsCenter).
TemplateRef PlayerAssetsCenterTemplate();

}  // namespace prism
