// The in-run HUD as the main game builds it, driven by a real player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "player/coin.hpp"
#include "run_screen_fixture.hpp"
#include "world/diamond_coin.hpp"

namespace prism::test {
namespace {
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Plays the run with a real player and checks what the HUD shows: visibility, distance text, combo
// banner and one bar per colour. The HUD listens to the controller's ready event, the player's
// combo event and the pickup event, so the tests mostly cause those events by steps and coins and
// then read the widgets. Bar reduces a slider to the two numbers worth comparing. The HUD stays
// hidden until the first landing, which is why many tests begin with StartRunning().
struct Bar {
    float value;
    float max;
    bool operator==(const Bar&) const = default;
};
// GoogleTest finds this by argument lookup and prints a failed Bar as its two numbers instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Bar& b) { return os << "{value " << b.value << ", max " << b.max << "}"; }

class HUDTest : public RunScreenTest {
protected:
    // Starts the run: the first frame, then the first landing.
    void StartRunning() {
        Frame();
        RunUntilRunning();
    }
    std::vector<Bar> Bars() const {
        std::vector<Bar> out;
        // Reads through every slider, so it is for layouts that have them all; the test that
        // resets slider 1 checks pickup counts and the log instead. The order is that of the
        // colours, which BarOf() relies on.
        for (const auto& slider : hud.collectedSliders) out.push_back({slider->value(), slider->maxValue()});
        return out;
    }
    Bar BarOf(int colour) const { return Bars()[std::size_t(colour)]; }
    bool Visible() const { return hud.gameObject().activeInHierarchy(); }
    const std::string& DistanceText() const { return hud.distanceText->text(); }
    // A pickup floating over lane `x` at `z`.
    template <class C = Coin>
    GameObject& PickupAt(float x, float z) {
        // The component is a template parameter so that a DiamondCoin can sit in the same box as a
        // Coin: 0.6 wide, 0.1 deep and between 0.5 and 1.1 high.
        GameObject& item = Box("PickUp", {x - 0.3f, 0.5f, z}, {x + 0.3f, 1.1f, z + 0.1f}, true);
        item.AddComponent<C>();
        return item;
    }
    // The player moves on with the run, so pickups are placed relative to this and not at fixed
    // depths.
    float Z() const { return playerObject.transform().position().z; }
};

TEST_F(HUDTest, HiddenUntilTheFirstLandingThenShowsTheGrowingDistanceThroughPausesAndHiddenForGoodAtOver) {
    Frame();
    EXPECT_FALSE(Visible()) << "hidden from its first frame";
    Frames(10);
    // Guards the next check: had the player already landed in these ten frames, a hidden HUD would
    // mean nothing.
    ASSERT_EQ(player.State(), PlayerState::Idle);
    EXPECT_FALSE(Visible());

    RunUntilRunning();
    EXPECT_TRUE(Visible());
    Frames(50);
    const int shown = std::stoi(DistanceText());
    EXPECT_GT(shown, 0);
    // No frame runs between reading the text and this line, so the text must match the player's
    // distance of the very last frame.
    EXPECT_EQ(shown, int(player.distance()));
    Frames(50);
    EXPECT_GT(std::stoi(DistanceText()), shown);

    game.PauseGame();
    Frames(5);
    EXPECT_TRUE(Visible()) << "a pause does not hide the HUD";
    game.ResumeGame();

    player.PlayerDead();
    EXPECT_EQ(controller.State(), GameController::GameState::Over);
    EXPECT_FALSE(Visible());
    controller.StartGame();
    Frames(5);
    EXPECT_FALSE(Visible()) << "only player ready shows it";
}

TEST_F(HUDTest, DistanceIsTruncatedTowardZero) {
    StartRunning();
    // 1234567 is small enough for a float to hold exactly, so the row shows that a long distance
    // keeps all its digits and gets no exponent.
    for (auto [distance, text] : {std::pair{12.9f, "12"}, {12.0f, "12"}, {0.99f, "0"}, {1234567.0f, "1234567"}}) {
        hud.SetDistance(distance);
        EXPECT_EQ(DistanceText(), text) << distance;
    }
    // While paused no step runs, so the frame shows the player's distance as it stands.
    game.PauseGame();
    player.SetDistance(12.9f);
    Frame();
    EXPECT_EQ(DistanceText(), "12");
}

// One sequence of actions with two results: the banners seen while in the air, and the lengths the
// player has recorded once it lands.
struct ComboCase {
    const char* name;
    std::vector<InputData> actions;
    std::vector<std::string> banners;
    std::vector<int> airCombos;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class HUDComboTest : public HUDTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(HUDComboTest, BannersCountFromTheAcceptedLength) {
    const ComboCase& c = GetParam();
    StartRunning();
    std::vector<std::string> banners;
    // Reads the banner inside the event, so the HUD must have handled the same event first. It has
    // subscribed by the time StartRunning() returns, and this listener is added after that.
    player.onComboFinished.Add(this, [&](PlayerController&, int) { banners.push_back(hud.comboText->text()); });
    Animator& anim = *hud.comboAnim.Get();
    // Drops triggers fired before the actions, so that the log's size can be compared with the
    // number of banners.
    anim.ClearTriggerLog();

    // For "Five", the first three actions show nothing, the fourth shows x4 and the fifth x5. The
    // landing then records a single 5, not a 4 and a 5.
    for (const InputData& action : c.actions) Step(action);
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(anim.triggerLog().size(), c.banners.size());
    for (const auto& record : anim.triggerLog()) EXPECT_EQ(record.name, "ShowCombo");
    if (!c.banners.empty()) {
        EXPECT_EQ(anim.currentClip(), "ShowCombo") << "the banner's clip answers the trigger";
        Frames(5);
        EXPECT_GT(hud.comboText->color.a, 0.5f) << "the banner is faded in";
    }
    // The combo's length is compared only after the landing that closes it.
    RunUntilRunning();
    EXPECT_EQ(player.AirCombos(), c.airCombos);
    // The listener refers to the local vector, and the player outlives this body, so it must be
    // removed before the return.
    player.onComboFinished.Remove(this);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Combos, HUDComboTest,
    ::testing::Values(ComboCase{"Three", {JUMP, RIGHT, LEFT}, {}, {}},
                      ComboCase{"Four", {JUMP, RIGHT, LEFT, JUMP}, {"Combo x4"}, {4}},
                      ComboCase{"Five", {JUMP, RIGHT, LEFT, JUMP, RIGHT}, {"Combo x4", "Combo x5"}, {5}},
                      ComboCase{"Six",
                                {JUMP, RIGHT, LEFT, JUMP, RIGHT, JUMP},
                                {"Combo x4", "Combo x5", "Combo x6"},
                                {6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HUDTest, WithoutTargetsEveryBarStartsEmptyAndGrowsCoinByCoin) {
    StartRunning();
    EXPECT_THAT(Bars(), ElementsAre(Bar{0, 10}, Bar{0, 10}, Bar{0, 10}));
    // The player runs in the middle lane, which is yellow.
    PickupAt(0, Z() + 3);
    PickupAt(0, Z() + 6);
    // The coins lie three units apart so that the bar can be checked between them, at 1 and then
    // at 2.
    RunUntil([&] { return pickup.pickups[1] == 1; });
    EXPECT_EQ(BarOf(1), (Bar{1, 10}));
    RunUntil([&] { return pickup.pickups[1] == 2; });
    EXPECT_THAT(Bars(), ElementsAre(Bar{0, 10}, Bar{2, 10}, Bar{0, 10}));
    // A full bar spans the next ten.
    Coin& coin = GameObject::Create("Coin").AddComponent<Coin>();
    // The range grows only when the total passes it: 10 still fills a bar of 10, while 11 shows as
    // 11 of 20 and 21 as 21 of 30.
    for (auto [total, max] : {std::pair{10, 10.0f}, {11, 20.0f}, {20, 20.0f}, {21, 30.0f}}) {
        hud.SetCollected(1, coin, total);
        EXPECT_EQ(BarOf(1), (Bar{float(total), max})) << total;
    }
}

TEST_F(HUDTest, ATargetSetsTheMaximumAndTheBarFillsUntilFull) {
    StartRunning();
    hud.SetCollectTask({40, 0, 0});
    EXPECT_THAT(Bars(), ElementsAre(Bar{0, 40}, Bar{0, 10}, Bar{0, 10}));
    Coin& coin = GameObject::Create("Coin").AddComponent<Coin>();
    // Past the target the bar stays full: a total of 41 shows as 40 of 40.
    for (auto [total, shown] : {std::pair{1, 1.0f}, {39, 39.0f}, {40, 40.0f}, {41, 40.0f}}) {
        hud.SetCollected(0, coin, total);
        EXPECT_EQ(BarOf(0), (Bar{shown, 40})) << total;
    }
    // A new target keeps what was collected, within the new range.
    hud.SetCollectTask({10, 0, 0});
    // The 40 shown before is cut to the new maximum of 10. A target of 0 then means no target,
    // which brings back the default range of 10.
    EXPECT_EQ(BarOf(0), (Bar{10, 10}));
    hud.SetCollectTask({0, 0, 0});
    EXPECT_EQ(BarOf(0), (Bar{0, 10}));
}

TEST_F(HUDTest, ADiamondInTheBlueLaneLeavesTheCounterButFiresTheEventAndStoresTheDiamond) {
    StartRunning();
    std::vector<std::pair<int, int>> events;
    pickup.onPickup.Add(this, [&](PlayerPickup&, int road, Coin&, int total) { events.push_back({road, total}); });
    // Moves from the middle lane, 1, to lane 2, where the diamond is placed at x = 2.
    Step(RIGHT);
    PickupAt<DiamondCoin>(2, Z() + 8);
    RunUntil([&] { return !events.empty(); });

    // The event carries the lane and the lane's coin total, which is still 0 because a diamond is
    // not counted as a coin.
    EXPECT_THAT(events, ElementsAre(std::pair{2, 0}));
    EXPECT_EQ(pickup.pickups, (std::array<int, 3>{0, 0, 0}));
    // Adding 0 changes nothing and returns the stored count, so this serves as a read.
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(2, 0), 1) << "one blue diamond stored";
    // Nothing of blue collected: the bar without a target stays empty.
    EXPECT_EQ(BarOf(2), (Bar{0, 10}));
    EXPECT_EQ(hud.collectedSliders[2]->normalizedValue(), 0);
    pickup.onPickup.Remove(this);
}

TEST_F(HUDTest, ALayoutWithMissingPartsIsReportedOnceAndNeverBreaksThePlayersStep) {
    // The parts are removed before the first frame, so the HUD meets the gaps as it starts. Slider
    // 1 belongs to the middle lane, the one where the coin is picked up later.
    hud.comboText.Reset();
    hud.collectedSliders[1].Reset();
    StartRunning();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no comboText"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no collected slider 1"));
    // Taken after the start's reports: an equal count at the end proves that neither the combo nor
    // the pickup reported the gaps again.
    const int errors = Log::Count(LogLevel::Error);

    // RIGHT and LEFT cancel out, so the player is back in the middle lane for the coin at x = 0.
    for (InputData a : {JUMP, RIGHT, LEFT, JUMP}) Step(a);
    RunUntilRunning();
    EXPECT_EQ(player.AirCombos(), std::vector<int>{4});
    PickupAt(0, Z() + 3);
    RunUntil([&] { return pickup.pickups[1] == 1; });
    EXPECT_EQ(Log::Count(LogLevel::Error), errors);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST_F(HUDTest, UnsubscribesWhenDestroyed) {
    // Lets the HUD subscribe first; otherwise the counts taken next would lack its listeners.
    Frame();
    const auto readyBefore = controller.onPlayerReady.Count();
    const auto combosBefore = player.onComboFinished.Count();
    const auto pickupsBefore = pickup.onPickup.Count();
    Destroy(hud.gameObject());
    // The counts are read a frame after Destroy(). Each must fall by exactly one, which also shows
    // that the other listeners are left alone.
    Frame();
    EXPECT_EQ(controller.onPlayerReady.Count(), readyBefore - 1);
    EXPECT_EQ(player.onComboFinished.Count(), combosBefore - 1);
    EXPECT_EQ(pickup.onPickup.Count(), pickupsBefore - 1);
    // The first landing comes only now, so the ready event fires with the HUD already gone.
    RunUntilRunning();
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism::test
