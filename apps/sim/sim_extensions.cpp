/*
 * Builds the list of the sim's extensions by calling one factory after another and appending each
 * result. The vector owns the objects through unique_ptr, so they live as long as the caller keeps
 * it. The order of the push_back calls is the one thing decided here, and it matters to both the
 * run and the report.
 */
#include "sim_extensions.hpp"

#include "ads_sim_extension.hpp"
#include "app_sim_extension.hpp"
#include "assets_sim_extension.hpp"
#include "check_point_sim_extension.hpp"
#include "game_over_sim_extension.hpp"
#include "home_sim_extension.hpp"
#include "player_sim_extension.hpp"
#include "sim_replay.hpp"
#include "screenshot_sim_extension.hpp"
#include "social_sim_extension.hpp"
#include "ui_sim_extension.hpp"
#include "world_sim_extension.hpp"

namespace prism {

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions() {
    std::vector<std::unique_ptr<SimExtension>> extensions;
    // Place a new extension by when it must be called, since moving an existing line also moves
    // its member in the report.
    extensions.push_back(MakeAppSimExtension());
    extensions.push_back(MakeHomeSimExtension());
    extensions.push_back(MakePlayerSimExtension());
    extensions.push_back(MakeUISimExtension());
    extensions.push_back(MakeGameOverSimExtension());
    extensions.push_back(MakeSocialSimExtension());
    extensions.push_back(MakeAdsSimExtension());
    extensions.push_back(MakeWorldSimExtension());
    extensions.push_back(MakeAssetsSimExtension());
    extensions.push_back(MakeCheckPointSimExtension());
    extensions.push_back(MakeScreenshotSimExtension());
    extensions.push_back(MakeReplaySimExtension());
    return extensions;
}

}  // namespace prism
