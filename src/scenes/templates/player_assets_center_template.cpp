/*
 * Wraps PlayerAssetsCenter in a template whose builder adds that one component and sets nothing on
 * it.
 */
#include "scenes/templates/player_assets_center_template.hpp"

#include "assets/player_assets_center.hpp"

namespace prism {

TemplateRef PlayerAssetsCenterTemplate() {
    return MakeTemplate("PlayerAssetsCenter", [](GameObject& o) { o.AddComponent<PlayerAssetsCenter>(); });
}

}  // namespace prism
