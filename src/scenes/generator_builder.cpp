/*
 * Turns setup records into generator objects. Each build first resolves its template names through
 * the scene's lookup, then creates a carrier that moves with the player, and last adds and fills
 * the generator. Resolving comes first because an unknown name throws, and at that point no object
 * exists that would have to be removed. Blocks and items share one templated path and differ only
 * in the generator type; the road has its own.
 */
#include "scenes/generator_builder.hpp"

#include <stdexcept>

#include "world/block_generator.hpp"
#include "world/item_generator.hpp"
#include "world/item_template_vector_config.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"

namespace prism {
namespace {

// Turns a null lookup result into an exception. The owner is the generator's name, so the message
// tells which setup holds the bad name, as in "Road: there is no template named 'Road2'".
TemplateRef Resolve(const GeneratorBuilder::TemplateLookup& templates, const std::string& name,
                    const std::string& owner) {
    TemplateRef found = templates(name);
    if (!found) throw std::invalid_argument(owner + ": there is no template named '" + name + "'");
    return found;
}

// The table in the form the generators take, checked before anything is created.
struct ResolvedTable {
    // The two vectors run in parallel: index i in both comes from row i of the setup's table, and
    // they must stay the same length.
    std::vector<TemplateRef> itemTemplates;
    std::vector<Vec3> itemSpawnArray;
};

// Splits each row in two, keeping the file's order. A first row of "LowBlock" with [0, 0.5, 3]
// becomes itemTemplates[0] and itemSpawnArray[0] = (0, 0.5, 3). An empty table gives two empty
// vectors and no error.
ResolvedTable ResolveTable(const SpawnGeneratorSetup& setup, const GeneratorBuilder::TemplateLookup& templates,
                           const std::string& owner) {
    ResolvedTable out;
    for (std::size_t i = 0; i < setup.table.size(); ++i) {
        const SpawnTableEntry& e = setup.table[i];
        out.itemTemplates.push_back(Resolve(templates, e.templateName, owner));
        out.itemSpawnArray.push_back(e.entry);
    }
    return out;
}

GameObject& CreateCarrier(const std::string& name, Vec3 position, GameObject* parent) {
    GameObject& carrier = GameObject::Create(name, parent);
    // SetPosition rather than localPosition: the setup's position is meant in world space even
    // when the carrier has a parent.
    carrier.transform().SetPosition(position);
    carrier.AddComponent<MovingWithPlayer>();
    return carrier;
}

// G can be any component that has interval and spawnOffsetY members. The table goes on the carrier
// before the generator does, so the generator finds its ItemTemplateVectorConfig beside it.
template <class G>
G& BuildSpawnTableGenerator(const std::string& name, const SpawnGeneratorSetup& setup,
                            const GeneratorBuilder::TemplateLookup& templates, GameObject* parent) {
    ResolvedTable table = ResolveTable(setup, templates, name);
    GameObject& carrier = CreateCarrier(name, setup.position, parent);
    auto& config = carrier.AddComponent<ItemTemplateVectorConfig>();
    config.itemTemplates = std::move(table.itemTemplates);
    config.itemSpawnArray = std::move(table.itemSpawnArray);
    G& generator = carrier.AddComponent<G>();
    generator.interval = setup.interval;
    generator.spawnOffsetY = setup.spawnOffsetY;
    return generator;
}

}  // namespace

RoadGenerator& GeneratorBuilder::BuildRoadGenerator(const std::string& name, const RoadGeneratorSetup& setup,
                                                    const TemplateLookup& templates, GameObject* parent) {
    std::vector<TemplateRef> pieces;
    for (const std::string& piece : setup.pieces) pieces.push_back(Resolve(templates, piece, name));
    GameObject& carrier = CreateCarrier(name, Vec3::zero(), parent);
    auto& road = carrier.AddComponent<RoadGenerator>();
    road.itemTemplates = std::move(pieces);
    // The pair is the lowest corner first, then the highest.
    road.itemSpawnOffset = {setup.offsetMin, setup.offsetMax};
    return road;
}

BlockGenerator& GeneratorBuilder::BuildBlockGenerator(const std::string& name, const SpawnGeneratorSetup& setup,
                                                      const TemplateLookup& templates, GameObject* parent) {
    return BuildSpawnTableGenerator<BlockGenerator>(name, setup, templates, parent);
}

ItemGenerator& GeneratorBuilder::BuildItemGenerator(const std::string& name, const SpawnGeneratorSetup& setup,
                                                    const TemplateLookup& templates, GameObject* parent) {
    return BuildSpawnTableGenerator<ItemGenerator>(name, setup, templates, parent);
}

}  // namespace prism
