#pragma once
// Builds the generator carriers of a scene from content: each setup record
// is read from a content file (members in this order; absent ones keep the
// defaults), and templates are named there and resolved by the scene.
//
//   road:  {"pieces": ["Road0", "Road1"], "offsetMin": [-1, -1, 0],
//           "offsetMax": [1, 1, 8]}
//   table: {"position": [0, 0, 60], "interval": 0.8, "spawnOffsetY": 0,
//           "table": [{"template": "LowBlock", "entry": [0, 0.5, 3]}]}
//
// A block entry's x and y are the block's position, an item entry's x and y
// its lowest and highest y; z is the entry's weight in both.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class BlockGenerator;
class ItemGenerator;
class RoadGenerator;

struct SpawnTableEntry {
    std::string templateName;
    Vec3 entry;

    template <class V>
    void Members(V& v) {
        v("template", templateName);
        v("entry", entry);
    }
};

struct RoadGeneratorSetup {
    // Road piece templates; the first one also makes the first three pieces.
    std::vector<std::string> pieces;
    // The displacement box of a displaced piece.
    Vec3 offsetMin;
    Vec3 offsetMax;

    template <class V>
    void Members(V& v) {
        v("pieces", pieces);
        v("offsetMin", offsetMin);
        v("offsetMax", offsetMax);
    }
};

struct SpawnGeneratorSetup {
    // Where the carrier starts; the item generator's x is the middle lane.
    Vec3 position;
    float interval = 1;
    float spawnOffsetY = 0;
    std::vector<SpawnTableEntry> table;

    template <class V>
    void Members(V& v) {
        v("position", position);
        v("interval", interval);
        v("spawnOffsetY", spawnOffsetY);
        v("table", table);
    }
};

class GeneratorBuilder {
public:
    // The scene's template of a name, or null when it has none.
    using TemplateLookup = std::function<TemplateRef(const std::string& name)>;

    // Each creates a carrier object named `name` under `parent` (top level
    // when null), with a MovingWithPlayer and the
    // generator. The road's carrier stands at the origin (its pieces are
    // placed at absolute positions); the block and item carriers stand at the
    // setup's position and get their templates and table through an
    // ItemTemplateVectorConfig. An unknown template name is
    // std::invalid_argument, and nothing is created.
    static RoadGenerator& BuildRoadGenerator(const std::string& name, const RoadGeneratorSetup& setup,
                                             const TemplateLookup& templates, GameObject* parent = nullptr);
    static BlockGenerator& BuildBlockGenerator(const std::string& name, const SpawnGeneratorSetup& setup,
                                               const TemplateLookup& templates, GameObject* parent = nullptr);
    static ItemGenerator& BuildItemGenerator(const std::string& name, const SpawnGeneratorSetup& setup,
                                             const TemplateLookup& templates, GameObject* parent = nullptr);
};

}  // namespace prism
