#pragma once
// The scene a player comes back to from a finished run: for now one button,
// "UI/PlayButton", which starts a new endless run in the main game scene.
#include "platform/core/scene.hpp"

namespace prism {

inline constexpr const char* HOME_SCENE_NAME = "Home";
inline constexpr const char* HOME_PLAY_BUTTON = "PlayButton";

void BuildHomeScene(Scene& scene);

}  // namespace prism
