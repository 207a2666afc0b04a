// The endless road's templates: what the generators and the player rely on
// in each instance, and the settings that cannot make a template.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/json/json_record.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/box_geometry.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "player/block_collision_processor.hpp"
#include "player/coin.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/world_templates.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_renderer.hpp"
#include "world/diamond_coin.hpp"
#include "world/road_generator.hpp"

namespace prism {
namespace {

// Makes instances of the templates that the content file describes and checks the bounds, tags and
// components that the road, collision and pickup code rely on. The fixture reads the settings, and
// the tests walk its lists and make each object by name at z = 500, y = 0, which is why the
// expected bounds lie around those values. The last two tests cover bad settings at two stages:
// values that read well but cannot make a template throw from the WorldTemplates constructor,
// while malformed lists and negative values already make JsonRecord::Read return false with a
// message.
constexpr const char* TEMPLATES = "world/templates.json";
// Near z = 550 neighbouring floats are about 0.00006 apart, so a much tighter tolerance could fail
// on rounding alone.
constexpr float EPS = 1e-4f;

// Google Test makes a new fixture for each test, so every test starts from freshly read settings
// and its own engine.
class WorldTemplatesTest : public ::testing::Test {
protected:
    WorldTemplateSettings settings = ReadSceneConfig<WorldTemplateSettings>(TEMPLATES);
    Engine engine;

    // Builds the templates anew from the settings, copies the named one into the world without
    // rotation and returns the copy, which outlives the local templates. An unknown name throws,
    // which fails the running test instead of handing on a null reference.
    GameObject& Make(const std::string& name) {
        const WorldTemplates templates(settings);
        TemplateRef found = templates.Find(name);
        if (!found) throw std::runtime_error("no template " + name);
        return Instantiate(*found, {0, 0, 500}, Quat::identity());
    }
};

// The tests below loop over these lists and would pass without checking anything if a list were
// empty.
TEST_F(WorldTemplatesTest, ContentHasThreeRoadPiecesBlocksCoinsAndDiamonds) {
    EXPECT_GE(settings.roadPieces.size(), 3u);
    EXPECT_FALSE(settings.blocks.empty());
    EXPECT_FALSE(settings.coins.empty());
    EXPECT_FALSE(settings.diamonds.empty());
    const WorldTemplates templates(settings);
    EXPECT_EQ(templates.Find("NoSuchTemplate"), nullptr);
}

// The road generator places pieces 100 apart and reads a piece's y as the
// road's height: the top of each piece is its origin and it spans z ± 50.
TEST_F(WorldTemplatesTest, RoadPiecesAreHundredLongWithTheirTopAtTheOrigin) {
    for (const RoadPieceSettings& s : settings.roadPieces) {
        SCOPED_TRACE(s.name);
        GameObject& piece = Make(s.name);
        const GameObject* surface = piece.Find("Surface");
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(surface->CompareTag(PlayerController::GROUND_TAG));
        // With the origin at z = 500 and a length of 100, the surface has to run from 450 to 550.
        const Bounds top = surface->GetComponent<BoxCollider>()->bounds();
        EXPECT_NEAR(top.max.y, 0, EPS);
        EXPECT_NEAR(top.min.z, 500 - RoadGenerator::PIECE_LENGTH / 2, EPS);
        EXPECT_NEAR(top.max.z, 500 + RoadGenerator::PIECE_LENGTH / 2, EPS);
        // All three lanes (x = -2, 0, 2 with the player 0.8 wide) lie on it.
        EXPECT_LT(top.min.x, -2.4f);
        // The outer lane's centre at 2 plus half the player's width, 0.4, gives 2.4; an edge
        // exactly there is not enough.
        EXPECT_GT(top.max.x, 2.4f);

        const auto* recycler = piece.GetComponent<AutoRecycleBehindTarget>();
        ASSERT_NE(recycler, nullptr);
        EXPECT_TRUE(recycler->z);
        // The origin is in the middle of the piece, so its far end lies 50 further on. Recycled at
        // a smaller distance, a piece would vanish while the target is still on it.
        EXPECT_GT(recycler->behindDistance.z, RoadGenerator::PIECE_LENGTH / 2);
    }
}

// A step up is a wall: its deadly face starts no later than the surface and
// ends below the top, so a player running level across a seam never touches it.
TEST_F(WorldTemplatesTest, RoadPiecesHaveADeadlyFrontFaceBelowTheirTop) {
    for (const RoadPieceSettings& s : settings.roadPieces) {
        SCOPED_TRACE(s.name);
        GameObject& piece = Make(s.name);
        const GameObject* face = piece.Find("Front");
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->CompareTag(BlockCollisionProcessor::BLOCK_TAG));
        const Bounds box = face->GetComponent<BoxCollider>()->bounds();
        const Bounds top = piece.Find("Surface")->GetComponent<BoxCollider>()->bounds();
        EXPECT_LE(box.min.z, top.min.z);
        // The piece stands at y = 0, so the face's upper edge is at minus the drop: a drop of 0.1
        // puts it at -0.1.
        EXPECT_NEAR(box.max.y, -s.faceDrop, EPS);
        // A smaller drop would bring the deadly face within contact range of a player who merely
        // stands on the surface.
        EXPECT_GT(s.faceDrop, BoxGeometry::CONTACT_OFFSET);
        // The face reaches at least as low as the surface box, so no part of a step's front is
        // left harmless below it.
        EXPECT_LE(box.min.y, top.min.y + EPS);
    }
}

TEST_F(WorldTemplatesTest, BlocksAreDeadlySolidsStandingOnTheirOrigin) {
    for (const BlockSettings& s : settings.blocks) {
        SCOPED_TRACE(s.name);
        GameObject& block = Make(s.name);
        EXPECT_TRUE(block.CompareTag(BlockCollisionProcessor::BLOCK_TAG));
        const auto* box = block.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        // The origin is at the block's foot. A block 1.5 high spans 0 to 1.5; with a centred
        // origin it would span -0.75 to 0.75 and sink into the road.
        EXPECT_NEAR(box->bounds().min.y, 0, EPS);
        EXPECT_NEAR(box->bounds().max.y, s.size.y, EPS);
        EXPECT_NE(block.GetComponent<AutoRecycleBehindTarget>(), nullptr);
    }
}

// What the item generator and the player's pickup need of every item.
TEST_F(WorldTemplatesTest, PickupsAreTintableTriggersWithTheirValueAndSound) {
    // A failed ASSERT returns from this lambda only, so the remaining checks of one item are
    // skipped but the loops below go on to the next item.
    auto check = [&](const PickupSettings& s, bool diamond) {
        SCOPED_TRACE(s.name);
        GameObject& item = Make(s.name);
        EXPECT_TRUE(item.CompareTag(PlayerPickup::PICK_UP_TAG));
        const auto* box = item.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(item.GetComponent<AutoRecycleBehindTarget>(), nullptr);
        const auto* source = item.GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->clip, nullptr);
        const auto* tint = item.GetComponent<ColorRenderer>();
        ASSERT_NE(tint, nullptr);
        ASSERT_NE(tint->meshObject.Get(), nullptr);
        EXPECT_NE(tint->meshObject->GetComponent<MeshRenderer>(), nullptr);
        if (diamond) {
            const auto* gem = item.GetComponent<DiamondCoin>();
            ASSERT_NE(gem, nullptr);
            EXPECT_EQ(gem->diamondValue, s.value);
            // A diamond is also a Coin, so a coin value other than 0 would make it count twice, as
            // diamonds and as coins.
            EXPECT_EQ(gem->coinValue, 0);
        } else {
            const auto* coin = item.GetComponent<Coin>();
            ASSERT_NE(coin, nullptr);
            // GetComponent<Coin> can also return a derived DiamondCoin; the null cast proves that
            // this item is a plain coin.
            EXPECT_EQ(dynamic_cast<const DiamondCoin*>(coin), nullptr);
            EXPECT_EQ(coin->coinValue, s.value);
        }
    };
    for (const auto& s : settings.coins) check(s, false);
    for (const auto& s : settings.diamonds) check(s, true);
}

TEST(WorldTemplateSettingsTest, SettingsThatCannotMakeATemplateAreRejected) {
    using Change = std::function<void(WorldTemplateSettings&)>;
    // Each change spoils one thing in settings that are otherwise valid. The changes lean on the
    // content: it needs a first entry in the lists they index and a pickup named "Coin" for the
    // name clash. A face drop equal to the thickness is already too much, since a piece 1 thick
    // with a drop of 1 leaves a face of no height.
    const struct {
        const char* what;
        Change change;
    } CASES[] = {
        {"two templates of one name", [](auto& s) { s.blocks.push_back({.name = "Coin"}); }},
        {"unknown roadside props", [](auto& s) { s.roadPieces[0].props = "Fountains"; }},
        {"two arch colours", [](auto& s) { s.roadPieces[0].archColors.pop_back(); }},
        {"face drop below the piece", [](auto& s) { s.roadPieces[0].faceDrop = s.roadPieces[0].thickness; }},
        {"flat road piece", [](auto& s) { s.roadPieces[0].thickness = 0; }},
        {"block without height", [](auto& s) { s.blocks[0].size = {1, 0, 1}; }},
        {"nameless block", [](auto& s) { s.blocks[0].name.clear(); }},
        {"pickup of an unknown sound", [](auto& s) { s.coins[0].sound = "Trumpet"; }},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        // The file is read again for each case, so the damage of one case does not reach the next.
        auto settings = ReadSceneConfig<WorldTemplateSettings>(TEMPLATES);
        c.change(settings);
        // The braces matter: WorldTemplates(settings) as a statement would declare a new variable
        // named settings instead of building templates from the changed ones.
        EXPECT_THROW(WorldTemplates{settings}, std::invalid_argument);
    }
}

// Lists of the wrong length and values out of range are a fault of the file,
// reported on reading with the member that holds them.
TEST(WorldTemplateSettingsTest, ListsOfTheWrongLengthAndValuesOutOfRangeDoNotRead) {
    const struct {
        const char* what;
        const char* text;
        const char* error;
    } CASES[] = {
        {"colour of two numbers", R"({"roadPieces":[{"name":"Road0","kerbColor":[1,0]}]})",
         "roadPieces[0].kerbColor: expected a list of 3 or 4 numbers (r, g, b and an optional a), got a list of 2"},
        {"block size of two numbers", R"({"blocks":[{"name":"Low","size":[1,1]}]})",
         "blocks[0].size: expected a list of 3 numbers (x, y, z), got a list of 2"},
        // A pickup adds its value to the stored counts: below 0 it would take them away for good.
        {"coin of negative value", R"({"coins":[{"name":"Coin","value":-3}]})",
         "coins[0].value: expected 0 or more, got -3"},
        {"diamond of negative value", R"({"diamonds":[{"name":"Diamond","value":-1}]})",
         "diamonds[0].value: expected 0 or more, got -1"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        // The record starts from its defaults, so each text needs to hold only the entry under
        // test.
        WorldTemplateSettings settings;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(c.text, settings, &error));
        // The whole message is compared, including the path with its index such as blocks[0].size,
        // because that path is how the faulty entry is found in the file.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace prism
