#pragma once
// The templates of the endless road, made from their settings in a content
// file and found by name, as the generator setups name them:
//
//   {"roadPieces": [{"name": "RoadLamps", "props": "Lamps", ...}],
//    "blocks": [{"name": "LowBlock", "size": [1.6, 0.8, 1]}],
//    "coins": [{"name": "Coin"}], "diamonds": [{"name": "Diamond", "sound": "Diamond"}]}
#include <map>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "scenes/templates/block_template.hpp"
#include "scenes/templates/pickup_templates.hpp"
#include "scenes/templates/road_piece_template.hpp"

namespace prism {

struct WorldTemplateSettings {
    std::vector<RoadPieceSettings> roadPieces;
    std::vector<BlockSettings> blocks;
    std::vector<PickupSettings> coins;
    std::vector<PickupSettings> diamonds;

    template <class V>
    void Members(V& v) {
        v("roadPieces", roadPieces);
        v("blocks", blocks);
        v("coins", coins);
        v("diamonds", diamonds);
    }
};

class WorldTemplates {
public:
    // Throws std::invalid_argument when two templates share a name or one
    // cannot be made from its settings.
    explicit WorldTemplates(const WorldTemplateSettings& settings);

    // The template of that name, or null.
    TemplateRef Find(const std::string& name) const;

private:
    void Add(TemplateRef made);

    std::map<std::string, TemplateRef, std::less<>> byName;
};

}  // namespace prism
