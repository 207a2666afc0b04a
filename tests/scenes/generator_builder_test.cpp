/*
 * Builds road, block and item generators from JSON text and checks both the fields they end up
 * with and what they spawn. Each test owns a BuilderScene, whose counted templates record the
 * objects made from them and whose lookup turns the names in the records into those templates. One
 * test runs the scene before and after the player is made ready and then compares counts and
 * positions; the other passes unknown names and wrongly sized vectors and expects the engine's
 * object count to stay as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/json/json_record.hpp"
#include "scenes/generator_builder.hpp"
#include "world/block_generator.hpp"
#include "world/item_generator.hpp"
#include "world/item_template_vector_config.hpp"
#include "world/moving_with_player.hpp"
#include "world/road_generator.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// A failed read is reported with the parser's message but does not stop the test, which goes on
// with whatever the record holds by then.
template <class R>
R Read(const char* text) {
    R record;
    std::string error;
    EXPECT_TRUE(JsonRecord::Read(text, record, &error)) << error;
    return record;
}

// The member order matters: byName copies the template references, so the templates must be
// declared above it. The lookup captures this, so a copied scene would still search the original's
// map. An unknown name gives null.
struct BuilderScene : WorldScene {
    CountedTemplate road0{"Road0"}, road1{"Road1"}, low{"Low"}, wall{"Wall"}, coin{"Coin"};
    std::map<std::string, TemplateRef> byName{
        {"Road0", road0.tmpl}, {"Road1", road1.tmpl}, {"Low", low.tmpl}, {"Wall", wall.tmpl}, {"Coin", coin.tmpl}};
    GeneratorBuilder::TemplateLookup lookup = [this](const std::string& name) -> TemplateRef {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    };
};

TEST(GeneratorBuilder, BuildsWorkingGeneratorsFromContentRecords) {
    BuilderScene s;
    GameObject& world = GameObject::Create("World");
    RoadGenerator& road = GeneratorBuilder::BuildRoadGenerator(
        "RoadGenerator",
        Read<RoadGeneratorSetup>(R"({"pieces": ["Road0", "Road1"], "offsetMin": [-1, -2, 0], "offsetMax": [1, 0, 6]})"),
        s.lookup, &world);
    BlockGenerator& blocks = GeneratorBuilder::BuildBlockGenerator(
        "BlockGenerator",
        Read<SpawnGeneratorSetup>(R"({"position": [0, 0, 60], "interval": 0.5, "spawnOffsetY": 0.25,
            "table": [{"template": "Low", "entry": [-2, 0.5, 3]}, {"template": "Wall", "entry": [2, 1, 0]}]})"),
        s.lookup, &world);
    ItemGenerator& items = GeneratorBuilder::BuildItemGenerator(
        "ItemGenerator",
        Read<SpawnGeneratorSetup>(R"({"position": [0, 0, 40], "interval": 0.19,
            "table": [{"template": "Coin", "entry": [1, 1, 5]}]})"),
        s.lookup);

    EXPECT_EQ(road.gameObject().parent(), &world);
    EXPECT_EQ(road.itemTemplates, (std::vector<TemplateRef>{s.road0.tmpl, s.road1.tmpl}));
    // The two corners of the displacement box are stored as a list, the minimum first.
    EXPECT_EQ(road.itemSpawnOffset, (std::vector<Vec3>{{-1, -2, 0}, {1, 0, 6}}));
    EXPECT_EQ(blocks.transform().position(), (Vec3{0, 0, 60}));
    EXPECT_EQ(blocks.interval, 0.5f);
    EXPECT_EQ(blocks.spawnOffsetY, 0.25f);
    auto* config = blocks.gameObject().GetComponent<ItemTemplateVectorConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->itemSpawnArray, (std::vector<Vec3>{{-2, 0.5f, 3}, {2, 1, 0}}));
    for (Component* g : {static_cast<Component*>(&road), static_cast<Component*>(&blocks),
                         static_cast<Component*>(&items)})
        EXPECT_NE(g->gameObject().GetComponent<MovingWithPlayer>(), nullptr);

    s.Frames(30);
    s.controller->SetPlayerReady();
    s.Frames(30);
    // Either piece may be laid, so only the sum of both is fixed.
    EXPECT_EQ(s.road0.made.size() + s.road1.made.size(), 4u);
    EXPECT_EQ(s.low.made.size(), 2u);
    // The Wall row ends in 0 and yields nothing, while the Low row, ending in 3, yields both
    // blocks.
    EXPECT_TRUE(s.wall.made.empty());
    // Height is the entry's 0.5 plus spawnOffsetY 0.25, so 0.75. The entry's 3 is not added to z,
    // which is the generator's own 60.
    EXPECT_EQ(s.low.made[0]->transform().position(), (Vec3{-2, 0.75f, 60}));
    EXPECT_EQ(s.coin.made.size(), 3u);
    EXPECT_EQ(s.coin.made[0]->transform().position().y, 1);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST(GeneratorBuilder, RejectsUnknownTemplatesAndMalformedVectorsBeforeCreatingAnything) {
    BuilderScene s;
    // Counted after the scene is set up, so its own objects are included and only leftovers of the
    // refused builds could change the number.
    const std::size_t before = s.engine.ObjectCount();
    RoadGeneratorSetup road;
    // The good name comes first, so the refusal happens after one lookup has already succeeded.
    road.pieces = {"Road0", "Bridge"};
    EXPECT_THROW(GeneratorBuilder::BuildRoadGenerator("Road", road, s.lookup), std::invalid_argument);

    SpawnGeneratorSetup table;
    table.table = {{"Low", {0, 0, 1}}, {"Missing", {0, 0, 1}}};
    EXPECT_THROW(GeneratorBuilder::BuildBlockGenerator("Blocks", table, s.lookup), std::invalid_argument);

    // A vector without exactly three numbers never reaches the builder: its setup does not read.
    std::string error;
    EXPECT_FALSE(JsonRecord::Read(R"({"pieces":["Road0"],"offsetMax":[1,2]})", road, &error));
    EXPECT_EQ(error, "offsetMax: expected a list of 3 numbers (x, y, z), got a list of 2");
    EXPECT_FALSE(JsonRecord::Read(R"({"table":[{"template":"Low","entry":[0,1]}]})", table, &error));
    EXPECT_EQ(error, "table[0].entry: expected a list of 3 numbers (x, y, z), got a list of 2");
    EXPECT_FALSE(JsonRecord::Read(R"({"position":[0,0,0,0]})", table, &error));
    EXPECT_EQ(error, "position: expected a list of 3 numbers (x, y, z), got a list of 4");
    EXPECT_EQ(s.engine.ObjectCount(), before);
}

}  // namespace
}  // namespace prism::test
