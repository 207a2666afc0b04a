#pragma once
// The game-over screen's part of the sim: the report's "score" and
// "bestScore" (null until the screen of the current scene has computed
// them) and "gameOver" (null in a scene without the screen): whether it is
// "visible", its "phase", the "texts" it shows ("score", "best", "combo",
// "pickups", "rank", as the player reads them), its panel's "buttons" (each
// "visible" and "interactable"), and "before": the stored "diamonds" and
// "materials" as the screen opened, so that a report shows what the coin
// conversion changed (null while it is hidden). The trace has a "gameOver"
// event at each phase change of the screen.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeGameOverSimExtension();

}  // namespace prism
