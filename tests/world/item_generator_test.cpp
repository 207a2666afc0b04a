/*
 * Follows items from the ItemGenerator that places them, through the ColorRenderer that tints
 * them, to the DiamondCoin that pays out and frees them for reuse. ItemScene prepares a carrier
 * that sleeps until SetPlayerReady and, with the default interval of 0, then yields one item a
 * frame. Tests usually run a frame first, signal readiness, and then step on. The last tests call
 * DiamondCoin and ColorRenderer directly, without a generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "platform/render/mesh_renderer.hpp"
#include "platform/store/prefs.hpp"
#include "player/player_pickup.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_renderer.hpp"
#include "world/diamond_coin.hpp"
#include "world/item_generator.hpp"
#include "world/moving_with_player.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// Shared by the renderers built here, so a tint written to it instead of to a renderer's own
// instance would colour them all; the tests check that it stays white.
const auto WHITE = std::make_shared<Material>("Coin", Color::white());

void BuildDiamond(GameObject& o) {
    o.tag = PlayerPickup::PICK_UP_TAG;
    o.AddComponent<MeshRenderer>(WHITE);
    o.AddComponent<ColorRenderer>();
    o.AddComponent<AutoRecycleBehindTarget>();
    o.AddComponent<DiamondCoin>();
}

// Entry i of the table belongs to template i and reads {lowest y, highest y, weight}. The
// carrier's x of 4 is the middle lane, so the lanes lie at x 2, 4 and 6.
struct ItemScene : WorldScene {
    CountedTemplate diamond{"Diamond", BuildDiamond};
    CountedTemplate other{"Other", BuildDiamond};
    GameObject& carrier = GameObject::Create("ItemGenerator");
    ItemGenerator* items = nullptr;

    explicit ItemScene(std::vector<Vec3> table, float interval = 0) {
        carrier.transform().SetPosition({4, 0, 50});
        carrier.AddComponent<MovingWithPlayer>();
        items = &carrier.AddComponent<ItemGenerator>();
        items->itemTemplates = {diamond.tmpl, other.tmpl};
        items->itemSpawnArray = std::move(table);
        items->interval = interval;
    }
    int Items() const { return int(diamond.made.size() + other.made.size()); }
    // Gives the colour the renderer currently shows: its own instance once tinted, not WHITE.
    static Color ColorOf(const GameObject& item) {
        return item.GetComponent<MeshRenderer>()->sharedMaterial()->color();
    }
};

TEST(ItemGenerator, PlacesNothingBeforeThePlayerIsReady) {
    ItemScene s({{1, 1, 3}, {0, 0, 0}});
    s.player->SetCurrentSpeed({0, 0, 10});
    s.Frames(300);
    EXPECT_EQ(s.Items(), 0);
    EXPECT_FALSE(s.carrier.activeSelf());
    // At speed 10 an active carrier would have covered 60 units in these 300 frames.
    EXPECT_EQ(s.carrier.transform().position().z, 50) << "the carrier waits too";
    EXPECT_EQ(s.carrier.GetComponent<MovingWithPlayer>()->player, s.player);

    s.controller->SetPlayerReady();
    EXPECT_TRUE(s.carrier.activeSelf());
    s.Frames(3);
    EXPECT_EQ(s.Items(), 3);
}

TEST(ItemGenerator, LanesLieTwoUnitsApartAndTakeTheirLanesColour) {
    ItemScene s({{1, 1, 3}, {0, 0, 0}});
    s.items->spawnOffsetY = 0.5f;
    s.Frames(1);
    s.controller->SetPlayerReady();
    s.Frames(300);
    ASSERT_EQ(s.diamond.made.size(), 300u);
    std::set<int> lanes;
    for (GameObject* item : s.diamond.made) {
        const Vec3 p = item->transform().position();
        EXPECT_EQ(p.y, 1.5f) << "entry (1, 1, 3) always at y 1 + spawnOffsetY";
        EXPECT_EQ(p.z, 50);
        // Turns x into a lane index: 2 gives -2 / 2 + 1 = 0, 4 gives 1 and 6 gives 2. Integer
        // division would also map x 5 to lane 1, hence the exact check on x that follows, which
        // also ends the test before a bad lane can index roadColors.
        const int lane = int(p.x - 4) / 2 + 1;
        ASSERT_TRUE(p.x == 2 || p.x == 4 || p.x == 6) << p.x;
        EXPECT_EQ(ItemScene::ColorOf(*item), s.player->roadColors[std::size_t(lane)]->color()) << "lane " << lane;
        lanes.insert(lane);
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(WHITE->color(), Color::white()) << "only the renderers' own instances are tinted";
}

TEST(ItemGenerator, HeightsAreDrawnFromTheEntrysRange) {
    ItemScene s({{0, 0, 0}, {1, 3, 2}});
    s.Frames(1);
    s.controller->SetPlayerReady();
    s.Frames(200);
    // The start values lie outside the range 1 to 3 on the wrong sides, so if no item were made
    // the bounds below would fail.
    float low = 10, high = -10;
    for (GameObject* item : s.other.made) {
        low = std::min(low, item->transform().position().y);
        high = std::max(high, item->transform().position().y);
    }
    EXPECT_GE(low, 1);
    // Each outer bound leaves a tenth of the range, 0.2 of 2; with 200 even draws, missing either
    // end is practically impossible.
    EXPECT_LT(low, 1.2f);
    EXPECT_LE(high, 3);
    EXPECT_GT(high, 2.8f);
}

TEST(ItemGenerator, ASubscriberChangesTheHeightOfTheItemAboutToBePlaced) {
    ItemScene s({{1, 1, 3}, {0, 0, 0}});
    int raised = 0;
    // The counter goes up before it is assigned, so the offsets are 1 and 2 and the heights 1 + 1
    // = 2 and 1 + 2 = 3.
    s.items->willGenerateItem.Add(&raised, [&](ItemGenerator& sender) { sender.spawnOffsetY = float(++raised); });
    s.Frames(1);
    s.controller->SetPlayerReady();
    s.Frames(2);
    ASSERT_EQ(s.diamond.made.size(), 2u);
    EXPECT_EQ(s.diamond.made[0]->transform().position().y, 2);
    EXPECT_EQ(s.diamond.made[1]->transform().position().y, 3);
}

TEST(ItemGenerator, PlacesNothingAfterOver) {
    ItemScene s({{1, 1, 3}, {0, 0, 0}});
    s.Frames(1);
    s.controller->SetPlayerReady();
    s.Frames(4);
    s.controller->GameOver();
    EXPECT_FALSE(s.carrier.activeSelf());
    s.Frames(50);
    EXPECT_EQ(s.Items(), 4);
}

TEST(ItemGenerator, APickedDiamondIsTheFirstToBeReusedAndIsTintedAgain) {
    ItemScene s({{1, 1, 3}, {0, 0, 0}});
    s.Frames(1);
    s.controller->SetPlayerReady();
    s.Frames(3);
    auto& pickup = GameObject::Create("Pickup").AddComponent<PlayerPickup>();
    // Disabled so that the component does no work of its own in the frames; Picked gets it as a
    // plain argument.
    pickup.SetEnabled(false);
    GameObject& picked = *s.diamond.made[1];
    picked.GetComponent<DiamondCoin>()->Picked(pickup, 0);
    EXPECT_FALSE(picked.activeSelf());
    // Now two instances are free. The one pushed first, made[1], must win, and made[2] stays off.
    s.diamond.made[2]->SetActive(false);
    s.Frames(1);
    EXPECT_EQ(s.diamond.made.size(), 3u);
    EXPECT_TRUE(picked.activeSelf());
    EXPECT_FALSE(s.diamond.made[2]->activeSelf());
    // The reused item may land in another lane than before, so the expected colour comes from its
    // new x.
    const int lane = int(picked.transform().position().x - 4) / 2 + 1;
    EXPECT_EQ(ItemScene::ColorOf(picked), s.player->roadColors[std::size_t(lane)]->color());
}

TEST(ItemGenerator, WithoutACarrierItReportsTheSceneFaultOnce) {
    WorldScene s;
    CountedTemplate item("Item");
    auto& items = GameObject::Create("ItemGenerator").AddComponent<ItemGenerator>();
    items.itemTemplates = {item.tmpl};
    items.itemSpawnArray = {{0, 0, 1}};
    s.Frames(3);
    s.controller->SetPlayerReady();
    s.Frames(3);
    // Neither the later frames nor the readiness signal may raise the fault again.
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "has no MovingWithPlayer"));
    EXPECT_TRUE(item.made.empty());
}

TEST(DiamondCoin, GrantsADiamondOfThePlayersLaneAndCountsNothingByDefault) {
    WorldScene s;
    auto& pickup = GameObject::Create("Pickup").AddComponent<PlayerPickup>();
    pickup.SetEnabled(false);
    CountedTemplate diamond("Diamond", BuildDiamond);
    GameObject& d = Instantiate(*diamond.tmpl);
    auto& coin = *d.GetComponent<DiamondCoin>();
    EXPECT_EQ(coin.coinValue, 0);
    EXPECT_EQ(coin.diamondValue, 1);

    // Picked adds coinValue to the pickup's counter for the lane and diamondValue to the stored
    // count for the lane, then switches the object off. With the defaults 0 and 1, just diamond_2
    // changes.
    coin.Picked(pickup, 2);
    EXPECT_FALSE(d.activeSelf());
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Prefs::GetInt("Default:diamond_2"), 1);

    // A checkpoint level's values.
    coin.coinValue = 5;
    coin.diamondValue = 0;
    d.SetActive(true);
    coin.Picked(pickup, 1);
    // With 5 and 0 the roles swap: lane 1 gains 5 in pickups, while the stored diamonds stay as
    // they were.
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 5, 0}));
    EXPECT_EQ(Prefs::GetInt("Default:diamond_1"), 0);
    EXPECT_EQ(Prefs::GetInt("Default:diamond_2"), 1);
}

TEST(DiamondCoin, ALaneOutsideTheRoadChangesNothing) {
    WorldScene s;
    auto& pickup = GameObject::Create("Pickup").AddComponent<PlayerPickup>();
    pickup.SetEnabled(false);
    auto& coin = GameObject::Create("Diamond").AddComponent<DiamondCoin>();
    // The road has lanes 0 to 2. The lane must be rejected before anything is changed, so the
    // diamond stays active and no key is written.
    EXPECT_THROW(coin.Picked(pickup, 3), std::out_of_range);
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_FALSE(Prefs::HasKey("Default:diamond_3"));
}

TEST(ColorRenderer, TintsTheMeshObjectOrElseItsOwnObject) {
    WorldScene s;
    GameObject& item = GameObject::Create("Item");
    auto& own = item.AddComponent<MeshRenderer>(WHITE);
    auto& tint = item.AddComponent<ColorRenderer>();
    GameObject& mesh = GameObject::Create("Mesh", &item);
    auto& child = mesh.AddComponent<MeshRenderer>(WHITE);

    tint.RenderColor({1, 0, 0});
    EXPECT_EQ(own.material().color(), (Color{1, 0, 0}));
    // Asks for the instance flag rather than material(), because material() hands out the
    // renderer's own instance and would spoil the check.
    EXPECT_FALSE(child.hasMaterialInstance());
    tint.meshObject = &mesh;
    tint.RenderColor({0, 0, 1});
    EXPECT_EQ(child.material().color(), (Color{0, 0, 1}));
    EXPECT_EQ(own.material().color(), (Color{1, 0, 0}));
    EXPECT_EQ(WHITE->color(), Color::white());

    // An assigned meshObject without a MeshRenderer is an error; there is no fallback to the
    // item's own renderer.
    tint.meshObject = &GameObject::Create("Bare");
    EXPECT_THROW(tint.RenderColor({0, 1, 0}), NullReferenceError);
}

}  // namespace
}  // namespace prism::test
