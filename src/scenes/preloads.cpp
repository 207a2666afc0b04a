#include "scenes/preloads.hpp"

#include "app/game_app_config.hpp"
#include "scenes/templates/ad_manager_template.hpp"
#include "scenes/templates/audio_manager_template.hpp"
#include "scenes/templates/dreamlo_social_platform_template.hpp"
#include "scenes/templates/item_cd_manager_template.hpp"
#include "scenes/templates/player_assets_center_template.hpp"
#include "scenes/templates/portal_templates.hpp"
#include "scenes/templates/preloaded_templates_template.hpp"
#include "scenes/templates/singleton_hub_template.hpp"

namespace prism {

std::vector<TemplateRef> Preloads() {
    // The shared objects read their content as they are made; the store
    // identities are read here too, so that a broken file stops the start.
    GameAppConfig::Load();
    return {
        SingletonHubTemplate(),
        AudioManagerTemplate(),
        PlayerAssetsCenterTemplate(),
        ItemCDManagerTemplate(),
        PreloadedTemplatesTemplate(),
        AdManagerTemplate(),
        DreamloSocialPlatformTemplate(),
        GameKettoTemplate(),
        GameKettoBridgeTemplate(),
    };
}

void CreatePreloads() {
    for (const auto& preload : Preloads()) Instantiate(*preload);
}

}  // namespace prism
