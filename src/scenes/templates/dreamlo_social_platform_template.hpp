#pragma once
// The shared web leaderboard object "DreamloSocialPlatform": one board
// client per board of content/social/boards.json, the platform service with
// the leaderboard screen's two layouts and a picture per sub-platform.
#include "platform/core/game_object.hpp"

namespace prism {

TemplateRef DreamloSocialPlatformTemplate();

}  // namespace prism
