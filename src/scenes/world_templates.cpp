/*
 * Makes the templates from their settings and keeps them in one map by name. The four kinds share
 * that map, so a block and a coin cannot have the same name either.
 */
#include "scenes/world_templates.hpp"

#include <stdexcept>

namespace prism {

WorldTemplates::WorldTemplates(const WorldTemplateSettings& settings) {
    for (const auto& s : settings.roadPieces) Add(RoadPieceTemplate(s));
    for (const auto& s : settings.blocks) Add(BlockTemplate(s));
    for (const auto& s : settings.coins) Add(CoinTemplate(s));
    for (const auto& s : settings.diamonds) Add(DiamondTemplate(s));
}

void WorldTemplates::Add(TemplateRef made) {
    // Copied before `made` is moved into the map, because the error message still needs it.
    const std::string name = made->name;
    if (!byName.emplace(name, std::move(made)).second)
        throw std::invalid_argument("two world templates are named '" + name + "'");
}

TemplateRef WorldTemplates::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

}  // namespace prism
