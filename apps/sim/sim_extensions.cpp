#include "sim_extensions.hpp"

#include "ads_sim_extension.hpp"
#include "app_sim_extension.hpp"
#include "assets_sim_extension.hpp"
#include "game_over_sim_extension.hpp"
#include "player_sim_extension.hpp"
#include "screenshot_sim_extension.hpp"
#include "ui_sim_extension.hpp"
#include "world_sim_extension.hpp"

namespace prism {

void RegisterSimExtensions(SimExtensions& extensions) {
    RegisterAppSimExtension(extensions);
    RegisterPlayerSimExtension(extensions);
    RegisterUISimExtension(extensions);
    RegisterGameOverSimExtension(extensions);
    RegisterAdsSimExtension(extensions);
    RegisterWorldSimExtension(extensions);
    RegisterAssetsSimExtension(extensions);
    RegisterScreenshotSimExtension(extensions);
}

}  // namespace prism
